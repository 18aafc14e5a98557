/*
 * Registers the window classes of the five child controls from one table that pairs each name with
 * its window procedure and cursor. It must run before a window of these classes is created.
 */
#include "platform/controls/control_classes.h"

#include "platform/controls/button.h"
#include "platform/controls/edit_control.h"
#include "platform/controls/list_box.h"
#include "platform/controls/scroll_bar.h"
#include "platform/controls/static_control.h"
#include "platform/user/cursor.h"
#include "platform/user/window_class.h"
#include "platform/user/window_styles.h"

namespace win {

void RegisterControlClasses() {
  struct Entry {
    const char* name;
    WNDPROC proc;
    int cursor;
  } entries[] = {
      {"scrollbar", ScrollBarProc, IDC_ARROW}, {"static", StaticProc, IDC_ARROW}, {"button", ButtonProc, IDC_ARROW},
      {"listbox", ListBoxProc, IDC_ARROW},     {"edit", EditProc, IDC_IBEAM},
  };
  for (const Entry& entry : entries) {
    WNDCLASS wc;
    // A global class can be used by every module, not just the one registering it.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = entry.proc;
    wc.hCursor = LoadCursor(0, entry.cursor);
    wc.lpszClassName = entry.name;
    RegisterClass(&wc);
  }
}

}  // namespace win
