// The "listbox" control: an unsorted list of text lines (no limit on their
// number), one selected item, and with WS_VSCROLL a vertical scroll bar at
// its right edge. A click selects; the arrows, Page Up/Down, Home and End
// move the selection. With LBS_NOTIFY a change of the selection by the user
// sends the parent LBN_SELCHANGE, and a second click on the same item
// within the double-click time, or Enter, sends LBN_DBLCLK.
#pragma once

#include "platform/kernel/types.h"

namespace win {

constexpr DWORD LBS_NOTIFY = 0x0001;

constexpr UINT LB_ADDSTRING = 0x0180;     // lParam: text; returns its index
constexpr UINT LB_INSERTSTRING = 0x0181;  // wParam: index (-1: at the end), lParam: text
constexpr UINT LB_DELETESTRING = 0x0182;  // wParam: index; returns the count left
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;  // wParam: index, -1 for none
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;  // wParam: index, lParam: buffer (LB_GETTEXTLEN + 1 bytes)
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_SETTOPINDEX = 0x0197;  // wParam: index, 0 .. count − 1
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;  // the list is full: the line was not added
// The most lines a list box holds, as on the original platform.
constexpr int kListBoxMaxItems = 32767;

constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

constexpr UINT kDoubleClickMs = 500;

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win
