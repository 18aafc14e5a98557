/*
 * Builds the accelerator table, one Key call for each combination of key and Shift.
 */
#include "platform/session/messages.h"
#include "resources/kavora_resources.h"

namespace kavora {
namespace {

// FVIRTKEY makes the key a virtual-key code, not a character. Tab gives 901, and FSHIFT makes
// Shift+Tab a separate entry, 902.
win::ACCEL Key(bool shift, win::UINT virtualKey, win::WORD command) {
  const auto flags = static_cast<win::BYTE>(win::FVIRTKEY | (shift ? win::FSHIFT : 0));
  return win::ACCEL{flags, static_cast<win::WORD>(virtualKey), command};
}

}  // namespace

std::vector<win::ACCEL> RedarazctlEntries() {
  using namespace win;
  return {Key(false, VK_TAB, 901),    Key(true, VK_TAB, 902),  Key(false, VK_UP, 905),  Key(false, VK_DOWN, 903),
          Key(true, VK_UP, 906),      Key(true, VK_DOWN, 904), Key(true, VK_LEFT, 907), Key(true, VK_RIGHT, 908),
          Key(false, VK_RETURN, 909), Key(false, VK_F1, 951)};
}


}  // namespace kavora
