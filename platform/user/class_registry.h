// The registered window classes of a session, by case-insensitive name.
#pragma once

#include <map>
#include <string>

#include "platform/user/window_class.h"

namespace win {

class ClassRegistry {
 public:
  ATOM Register(const WNDCLASS& wc);
  bool Unregister(const std::string& name);
  // nullptr when no class has the name.
  const WNDCLASS* Find(const std::string& name) const;

 private:
  struct Entry {
    WNDCLASS cls;
    std::string name;      // as registered
    std::string menuName;  // owned copy of lpszMenuName
    ATOM atom = 0;
  };
  std::map<std::string, Entry> classes_;  // key: lower-case name
  ATOM nextAtom_ = 0xC000;
};

// Lower-case ASCII copy, for case-insensitive names.
std::string FoldCase(std::string_view text);

}  // namespace win
