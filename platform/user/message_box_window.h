// The modal message box of a session: a captioned pop-up with the text and
// its buttons (OK; OK and Cancel; Yes and No), centred over its owner (or
// the screen). Enter or Space presses the focused button, Esc and the close
// box give the cancel answer (IDOK for a box with only OK), Tab and the
// arrows move the focus between buttons. Other windows keep getting paint
// and timer messages while it runs (RunModalLoop).
#pragma once

#include <string>
#include <vector>

#include "platform/kernel/types.h"

namespace win {

class Session;

inline constexpr const char* kMessageBoxClass = "#MessageBox";

void RegisterMessageBoxClass(Session& session);

// The modal box; installed as the kernel's message-box handler while a
// session exists.
int ModalMessageBox(HWND owner, const char* text, const char* caption, UINT type);

struct MessageBoxButton {
  RECT rect;       // client coordinates
  int answer = 0;  // IDOK, IDCANCEL, IDYES, IDNO
  std::string label;
};

struct MessageBoxLayout {
  SIZE client;
  std::vector<std::string> lines;
  POINT textOrigin;
  std::vector<MessageBoxButton> buttons;
};

// The widest line of a box that still fits the session's screen.
int MessageBoxLineLimit(const Session& session);

// Pure layout from the text, the MB_* type and a text measure; a line wider
// than maxLineWidth is broken after its last '/' or blank that fits, else
// between characters.
MessageBoxLayout LayoutMessageBox(const std::string& text, UINT type, int lineHeight,
                                  int (*textWidth)(const std::string&), int maxLineWidth);

}  // namespace win
