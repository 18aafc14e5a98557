// A one-line text question: a small panel with an entry field, "O K" and
// "ｷｬﾝｾﾙ", answered while the caller waits in the panel's own message loop
// (other windows keep working meanwhile). Enter in the field confirms and
// Escape cancels, as in a dialog. At most one is open at a time.
#pragma once

#include <string>

#include "platform/kernel/types.h"

namespace kavora {

// Control ids of the panel.
inline constexpr int kTextInputOk = 5001;
inline constexpr int kTextInputCancel = 5002;
inline constexpr int kTextInputField = 5003;

// Characters (code-page units) the field takes, and the most of them an
// answer keeps.
inline constexpr int kTextInputLimit = 40;
inline constexpr int kTextInputKept = 39;

// Opens the panel at screen (x, y), owned by owner, with the title, the
// field showing text. 1 when the user confirmed a non-empty entry (text
// then holds its first 39 units); 0 when it was cancelled, closed, empty,
// or a panel was already open (text unchanged).
int TextInputPanel(int x, int y, win::HWND owner, const char* title, std::string& text);

}  // namespace kavora
