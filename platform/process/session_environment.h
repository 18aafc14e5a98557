// The environment of a program the platform starts: the editor's own, with
// KAVORA_SESSION naming the session this process hosts, so that the
// program (a converter, the stand-in server) joins it.
#pragma once

#include <string>
#include <vector>

#include "platform/session/session_variable.h"

namespace win {

// "NAME=value" entries.
std::vector<std::string> ChildEnvironment();

}  // namespace win
