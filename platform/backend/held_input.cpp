/*
 * Injects a release for each key, then each button, that the session's input status marks as down.
 */
#include "platform/backend/held_input.h"

#include "platform/user/session.h"

namespace win {

void ReleaseHeldInput(Session& session) {
  const InputStatus& input = session.Input();
  for (UINT vk = 0; vk < input.keys.size(); ++vk) {
    if (input.keys[vk]) session.InjectKey(vk, false);
  }
  // In the index order of input.buttons, which must not hold more than these three.
  const MouseButton buttons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
  for (std::size_t i = 0; i < input.buttons.size(); ++i) {
    if (input.buttons[i]) session.InjectMouseButton(buttons[i], false, input.cursor.x, input.cursor.y);
  }
}

}  // namespace win
