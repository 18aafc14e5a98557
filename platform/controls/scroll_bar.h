// The "scrollbar" control: a horizontal bar, or a vertical one with
// SBS_VERT. It never moves by itself: every click or drag is told to the
// parent as WM_HSCROLL / WM_VSCROLL (wParam the SB_* code, lParam
// MAKELPARAM(thumb position, bar)), and the parent sets the new position.
//
//   mouse                      sends
//   press on an arrow          SB_LINEUP / SB_LINEDOWN, again after 400 ms
//                              and then every 100 ms while held over it
//   press on a page area       SB_PAGEUP / SB_PAGEDOWN, repeated the same
//                              way while the area is still under the pointer
//   release after the above    SB_ENDSCROLL
//   press on the thumb         nothing
//   drag of the thumb          SB_THUMBTRACK with each new position
//   release after a drag       SB_THUMBPOSITION with the last position, then
//                              SB_ENDSCROLL
#pragma once

#include "platform/kernel/types.h"

namespace win {

constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;

constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_ENDSCROLL = 8;

// Auto-repeat of a held arrow or page area.
constexpr UINT kScrollRepeatDelayMs = 400;
constexpr UINT kScrollRepeatIntervalMs = 100;

// These work on scroll bar controls (bar = SB_CTL); other windows have no
// scroll bars of their own here, and get 0. With redraw the bar repaints.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);  // returns the previous position
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win
