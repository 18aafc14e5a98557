// The display window's mouse, by mouse mode:
//   mode   message       action
//   0      press         inside the active selection: the pop-up menu;
//                        elsewhere: mode 9801 and a selecting press
//   9801   press         new band at the point, old outline painted away
//   9801   move (left)   band grows to the point (right of and below its start)
//   9801   release       mode 0; a band of 1 x 1 or more becomes the selection
//   9821/2 press         pointer onto the region's corner, four-way cursor
//   9821/2 move (left)   over the view: the region follows the pointer
//   9821/2 release       over the view: mode 0, the region is dropped into
//                        the image; elsewhere the region goes on waiting
// The window holds the mouse from a press to its release, so that a band
// dragged past the window's edge still ends where it is released, and
// every release lets go of it, whatever the mode has become meanwhile. A
// region only moves and drops over the view: the pointer beyond it, over a
// scroll bar or another window, is not over the picture.
#include "app/display_mouse.h"

#include "app/undo_paste.h"
#include "editor/cursor_shape.h"
#include "editor/editor_state.h"
#include "editor/floating_drag.h"
#include "editor/image_view.h"
#include "editor/selection_outline.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/menu.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

win::POINT ClientPoint(win::LPARAM lParam) {
  const auto packed = static_cast<win::DWORD>(lParam);
  return {static_cast<std::int16_t>(win::LOWORD(packed)), static_cast<std::int16_t>(win::HIWORD(packed))};
}

bool InsideSelection(const EditorState& state, win::POINT client) {
  const SelectionRect& s = state.selection;
  const int ix = client.x + state.scrollX;
  const int iy = client.y + state.scrollY;
  return s.active && s.x <= ix && ix < s.x + s.width && s.y <= iy && iy < s.y + s.height;
}

bool InsideView(const EditorState& state, win::POINT client) {
  return client.x >= 0 && client.x < state.viewWidth && client.y >= 0 && client.y < state.viewHeight;
}

win::RECT BandRect(const EditorState& state) {
  return {state.bandStart.x, state.bandStart.y, state.bandStart.x + state.bandSize.cx,
          state.bandStart.y + state.bandSize.cy};
}

void ShowRegionMenu(const EditorState& state, win::HWND hwnd, win::POINT client) {
  win::ClientToScreen(hwnd, &client);
  win::TrackPopupMenu(state.popupMenu, win::TPM_LEFTALIGN | win::TPM_LEFTBUTTON, client.x, client.y, 0,
                      state.mainWindow, nullptr);
}

win::LRESULT Selecting(EditorState& state, win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  const win::POINT point = ClientPoint(lParam);
  switch (message) {
    case win::WM_LBUTTONDOWN:
      win::SetCapture(hwnd);
      state.bandStart = point;
      state.outlineOn = false;
      state.bandSize = {0, 0};
      state.selection.active = false;
      PaintImageView(hwnd);
      return 0;
    case win::WM_MOUSEMOVE:
      if (wParam != win::MK_LBUTTON || point.x <= state.bandStart.x || point.y <= state.bandStart.y) return 0;
      if (state.bandSize.cx != 0 || state.bandSize.cy != 0) DrawInvertedFrame(hwnd, BandRect(state));
      state.bandSize = {point.x - state.bandStart.x, point.y - state.bandStart.y};
      DrawInvertedFrame(hwnd, BandRect(state));
      return 0;
    default:  // WM_LBUTTONUP
      win::ReleaseCapture();
      state.mouseMode = kMouseIdle;
      if (state.bandSize.cx < 1 || state.bandSize.cy < 1) return 0;
      state.selection = {static_cast<std::int16_t>(state.bandStart.x + state.scrollX),
                         static_cast<std::int16_t>(state.bandStart.y + state.scrollY),
                         static_cast<std::int16_t>(state.bandSize.cx), static_cast<std::int16_t>(state.bandSize.cy),
                         true};
      state.outlineOn = true;
      DrawInvertedFrame(hwnd, BandRect(state));
      BlinkOutline(hwnd);
      return 0;
  }
}

win::LRESULT PlacingRegion(EditorState& state, win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                           win::LPARAM lParam) {
  switch (message) {
    case win::WM_LBUTTONDOWN:
      win::SetCapture(hwnd);
      state.bandStart = {state.selection.x - state.scrollX, state.selection.y - state.scrollY};
      MoveCursorToClientPoint(hwnd, state.bandStart.x, state.bandStart.y);
      SetCursorShape(kCursorSizeAll);
      return 0;
    case win::WM_MOUSEMOVE:
      if (wParam == win::MK_LBUTTON && InsideView(state, ClientPoint(lParam))) {
        DragFloatingRegion(hwnd, ClientPoint(lParam));
      }
      return 0;
    default:  // WM_LBUTTONUP
      win::ReleaseCapture();
      if (InsideView(state, ClientPoint(lParam))) {
        state.mouseMode = kMouseIdle;
        DropFloatingRegion();
        PaintImageView(hwnd);
      }
      SetCursorShape(kCursorNormal);
      return 0;
  }
}

}  // namespace

win::LRESULT HandleDisplayMouse(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  EditorState& state = CurrentEditor();
  if (state.mouseMode == kMouseIdle) {
    if (message == win::WM_LBUTTONUP && win::GetCapture() == hwnd) win::ReleaseCapture();
    if (message != win::WM_LBUTTONDOWN) return win::DefWindowProc(hwnd, message, wParam, lParam);
    if (InsideSelection(state, ClientPoint(lParam))) {
      ShowRegionMenu(state, hwnd, ClientPoint(lParam));
      return 0;
    }
    state.mouseMode = kMouseSelecting;
  }
  if (state.mouseMode == kMouseSelecting) return Selecting(state, hwnd, message, wParam, lParam);
  if (RegionWaits(state)) return PlacingRegion(state, hwnd, message, wParam, lParam);
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace kavora
