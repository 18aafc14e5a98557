/*
 * Looks the variable up afresh on each call; the environment owns the returned text.
 */
#include "platform/session/session_variable.h"

#include <cstdlib>

namespace win {

const char* SessionVariable() {
  const char* value = std::getenv(kSessionVariable);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace win
