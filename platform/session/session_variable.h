// The environment variable that names the session a process belongs to:
// set by the editor for the programs it starts, and by a person for the
// programs they run beside it.
#pragma once

namespace win {

constexpr const char* kSessionVariable = "KAVORA_SESSION";

// Its value, nullptr when it is unset or empty.
const char* SessionVariable();

}  // namespace win
