// Modal message boxes. With a screen, the box is a real window of the
// session and runs its own modal loop; with no screen (batch use) the text
// goes to standard error as "caption: text" and the box answers IDOK.
#pragma once

#include "platform/kernel/types.h"

namespace win {

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// The session that owns a screen installs the modal implementation; 0 puts
// back the batch behaviour.
using MessageBoxHandler = int (*)(HWND owner, const char* text, const char* caption, UINT type);
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace win
