/*
 * Copies this process's environment entry by entry, leaves out the session variable, then adds it
 * back with the hosted session's link name or, failing that, the inherited value.
 */
#include "platform/process/session_environment.h"

#include <cstdlib>
#include <cstring>

#include "platform/user/session.h"

extern char** environ;

namespace win {

std::vector<std::string> ChildEnvironment() {
  // The = is part of the match, so a variable whose name merely starts the same is kept.
  const std::string prefix = std::string(kSessionVariable) + "=";
  std::vector<std::string> out;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) out.emplace_back(*entry);
  }
  Session* session = CurrentSessionOrNull();
  SessionLink* link = session != nullptr ? session->Link() : nullptr;
  if (link != nullptr) out.push_back(prefix + link->Name());
  else if (const char* inherited = std::getenv(kSessionVariable)) out.push_back(prefix + inherited);
  return out;
}

}  // namespace win
