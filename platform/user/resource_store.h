// Named resources of the program: menus and accelerator tables, kept as
// descriptions and turned into live objects by LoadMenu/LoadAccelerators,
// and icons, whose handles name the stored pictures themselves.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/user/accelerator.h"
#include "platform/user/icon.h"
#include "platform/user/menu.h"

namespace win {

class ResourceStore {
 public:
  void AddMenu(const std::string& name, MenuTemplate rows) { menus_[name] = std::move(rows); }
  const MenuTemplate* Menu(const std::string& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : &it->second;
  }
  void AddAccelerators(const std::string& name, std::vector<ACCEL> entries) {
    accelerators_[name] = std::move(entries);
  }
  const std::vector<ACCEL>* Accelerators(const std::string& name) const {
    const auto it = accelerators_.find(name);
    return it == accelerators_.end() ? nullptr : &it->second;
  }
  // Live accelerator tables.
  HACCEL AddTable(std::vector<ACCEL> entries);
  const std::vector<ACCEL>* Table(HACCEL table) const;
  bool RemoveTable(HACCEL table) { return tables_.erase(table) > 0; }
  // Icons: adding one under a name already taken replaces its picture and
  // keeps its handle.
  HICON AddIcon(const std::string& name, std::vector<std::uint32_t> pixels);
  HICON Icon(const std::string& name) const;  // 0 when there is none of that name
  const std::vector<std::uint32_t>* IconPixels(HICON icon) const;

 private:
  std::map<std::string, MenuTemplate> menus_;
  std::map<std::string, std::vector<ACCEL>> accelerators_;
  std::map<HACCEL, std::vector<ACCEL>> tables_;
  HACCEL nextTable_ = 0x6000;
  std::vector<std::vector<std::uint32_t>> icons_;  // handle kFirstIcon + index
  std::map<std::string, HICON> iconsByName_;
};

}  // namespace win
