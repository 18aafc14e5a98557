// The "button" control: a push button with a pressed look and a focus
// rectangle, or with BS_CHECKBOX / BS_AUTOCHECKBOX a check box (a square
// with a cross when checked and its text at the right; the automatic kind
// toggles itself on each click, BM_GETCHECK / BM_SETCHECK read and set it).
// A click is a press and release of the left button both inside
// it (leaving it before the release cancels the click; coming back before
// the release counts again), or Space released or Enter pressed while it
// has the focus; the click sends the parent WM_COMMAND with the button's
// id (notification BN_CLICKED). Clicking a button gives it the focus.
#pragma once

#include "platform/kernel/types.h"

namespace win {

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr WORD BN_CLICKED = 0;

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;  // wParam: BST_UNCHECKED or BST_CHECKED
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;

// Side of a check box's square.
constexpr int kCheckBoxSize = 13;

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win
