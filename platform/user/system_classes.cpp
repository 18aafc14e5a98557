/*
 * Passes the given session to the registration functions of the menu drop-down and message box.
 */
#include "platform/user/system_classes.h"

#include "platform/user/menu_drop_down.h"
#include "platform/user/message_box_window.h"

namespace win {

void RegisterSystemClasses(Session& session) {
  RegisterMenuDropDownClass(session);
  RegisterMessageBoxClass(session);
}

}  // namespace win
