// Helpers shared by the window layer's own files.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/session/messages.h"
#include "platform/user/rect.h"
#include "platform/user/session.h"
#include "platform/user/window_object.h"
#include "platform/user/window_styles.h"

namespace win {

// The window record of the current session, nullptr for an invalid handle.
Window* WindowOf(HWND hwnd);

// The link of the current session when it is joined to another process's
// session (windows may then live elsewhere), else nullptr.
SessionLink* JoinedLink();

// Recomputes the client rectangle from the style, menu and size, and the
// backing surface of a top-level window.
void UpdateNonClientGeometry(Session& session, Window& window);

// Sets a window's rectangle, sending WM_MOVE and WM_SIZE when they change
// and invalidating what the change exposed.
void SetWindowRectangle(Session& session, Window& window, const RECT& rect, bool repaint);

// Marks the whole window (non-client and client, with its children) for
// repainting, with erase.
void InvalidateWholeWindow(Session& session, Window& window);
// An area of a parent's client needs repainting because a child there was
// hidden, moved or destroyed.
void ExposeChildArea(Session& session, Window& parent, const RECT& rectInParent);

// The region a window may draw on within its top-level window's backing
// surface (surface coordinates): the client area (or the whole window),
// clipped by its parents and without the siblings above it and its own
// visible children.
Region DrawableRegion(Session& session, HWND hwnd, bool wholeWindow);
// The window's top-left corner in its top-level window's surface.
POINT SurfaceOffset(Session& session, HWND hwnd);
// A drawing context on a top-level window's surface or on the screen (see
// CreateSurfaceDC); the screen area it may draw on is damaged, so that the
// next composition shows what it draws.
HDC CreateWindowSurfaceDC(Session& session, Surface* target, POINT origin, const std::vector<RECT>& clip);

// Activates a top-level window (raising it); its WM_ACTIVATE gives it the
// focus.
void ActivateWindow(Session& session, HWND hwnd);
// The window to activate when `leaving` goes: its owner when visible, else
// the topmost other visible, enabled window.
HWND NextActiveWindow(Session& session, HWND leaving, HWND owner);

}  // namespace win

namespace win {
// Copies text into buffer (zero-terminated, at most size - 1 bytes, never
// splitting a UTF-8 character); returns the bytes copied.
int CopyWindowText(const std::string& text, char* buffer, int size);
}  // namespace win
