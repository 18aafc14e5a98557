// Messages: the queue of one program, sending (a direct, synchronous call
// of the window procedure, re-entrant) and posting (queued for the loop).
//
// GetMessage takes, in this order: posted messages, then input (mouse and
// keyboard, routed through capture, hit-testing, focus and open menus when
// it is taken), then WM_PAINT for a window with an update region (parents
// before children), then WM_TIMER for a due timer. With nothing to take it
// waits for the backend (real input and time, or the headless clock). On
// the headless backend nothing arrives by itself: when the idle hook (an
// input script, a test's steps) has nothing either, GetMessage ends the
// loop as if WM_QUIT with code 0 had been posted.
#pragma once

#include "platform/kernel/types.h"

namespace win {

struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;  // cursor position in screen coordinates when it was queued
};

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// FALSE when WM_QUIT was taken (its wParam is in msg->wParam), else TRUE.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// TRUE when a message was found; never waits.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Posts WM_CHAR for a WM_KEYDOWN of a key that types a character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits until there is something to take.
BOOL WaitMessage();

// The default handling of every message a window procedure does not handle:
// non-client painting and mouse (caption drag, frame sizing, menu bar,
// system-menu and maximize boxes), WM_ERASEBKGND with the class brush,
// WM_CLOSE destroys, WM_SYSKEYDOWN F10/Alt opens the menu bar, text
// messages, WM_SETCURSOR with the class cursor.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Milliseconds since the session started (virtual on the headless backend).
DWORD GetTickCount();
DWORD GetMessageTime();

}  // namespace win
