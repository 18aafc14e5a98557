/*
 * Keeps window classes in a map keyed by the folded name, so "Edit" and "EDIT" collide and the
 * second registration returns 0.
 */
#include "platform/user/class_registry.h"

#include <cctype>

namespace win {

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  // The unsigned char cast is needed because tolower is undefined for negative values other than
  // EOF.
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

ATOM ClassRegistry::Register(const WNDCLASS& wc) {
  if (wc.lpszClassName == nullptr || wc.lpszClassName[0] == '\0' || wc.lpfnWndProc == nullptr) return 0;
  if (wc.cbWndExtra < 0 || wc.cbClsExtra < 0) return 0;
  const std::string key = FoldCase(wc.lpszClassName);
  if (classes_.contains(key)) return 0;
  Entry& entry = classes_[key];
  entry.cls = wc;
  entry.name = wc.lpszClassName;
  entry.menuName = wc.lpszMenuName != nullptr ? wc.lpszMenuName : "";
  // The stored class must point at the entry's own strings, as the caller's may not outlive the
  // call. Map nodes do not move, so these pointers hold until the class is unregistered.
  entry.cls.lpszClassName = entry.name.c_str();
  entry.cls.lpszMenuName = wc.lpszMenuName != nullptr ? entry.menuName.c_str() : nullptr;
  entry.atom = nextAtom_++;
  return entry.atom;
}

bool ClassRegistry::Unregister(const std::string& name) { return classes_.erase(FoldCase(name)) > 0; }

const WNDCLASS* ClassRegistry::Find(const std::string& name) const {
  const auto it = classes_.find(FoldCase(name));
  return it == classes_.end() ? nullptr : &it->second.cls;
}

}  // namespace win
