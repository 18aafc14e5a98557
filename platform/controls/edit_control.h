// The "edit" control: one line of text in a white field, with a blinking
// caret while it has the focus, selection by the mouse and Shift with the
// arrows, Home/End, Backspace/Delete, typing (committed input-method text
// arrives as WM_CHAR too), copy/cut/paste through the session clipboard
// (Ctrl+C/X/V, Ctrl+Insert, Shift+Delete, Shift+Insert) and Ctrl+A. ES_CENTER
// centres a text that fits; longer text scrolls with the caret. EM_LIMITTEXT
// limits typed and pasted text in code-page units. A change made by the user
// sends the parent WM_COMMAND with EN_CHANGE.
#pragma once

#include "platform/kernel/types.h"

namespace win {

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;

constexpr UINT EM_GETSEL = 0x00B0;     // returns MAKELONG(start, end) in characters
constexpr UINT EM_SETSEL = 0x00B1;     // wParam start, lParam end (characters; -1 end: to the end)
constexpr UINT EM_LIMITTEXT = 0x00C5;  // wParam: code-page units, 0 for the largest limit

constexpr WORD EN_CHANGE = 0x0300;

constexpr UINT kCaretBlinkMs = 500;

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win
