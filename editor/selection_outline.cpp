/*
 * Draws selection rectangles straight onto the window, either inverted or as a blinking red and
 * black line. Both go through one helper that sets pen and mix mode. The blink phase is a counter
 * in the editor state, advanced at each step that draws.
 */
#include "editor/selection_outline.h"

#include "editor/editor_state.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/mix_mode.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"

namespace kavora {
namespace {

// The closed outline through the four corners of (left, top, right, bottom).
void DrawOutline(win::HDC dc, int left, int top, int right, int bottom) {
  // Polyline does not close a figure, so the first corner is repeated as the fifth point.
  const win::POINT corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  win::Polyline(dc, corners, 5);
}

// Draws the outline with a 1-pixel pen of the style and colour in the mix mode.
void DrawOutlineWith(win::HDC dc, const win::RECT& r, win::UINT style, win::COLORREF colour, int mix) {
  const win::HPEN pen = win::CreatePen(static_cast<int>(style), 1, colour);
  const win::HGDIOBJ old = win::SelectObject(dc, pen);
  win::SetROP2(dc, mix);
  DrawOutline(dc, r.left, r.top, r.right, r.bottom);
  // The old pen goes back first, because a pen must not be deleted while it is selected in a
  // device context.
  win::SelectObject(dc, old);
  win::DeleteObject(pen);
}

}  // namespace

int DrawInvertedFrame(win::HWND window, const win::RECT& rectangle) {
  const win::HDC dc = win::GetDC(window);
  // With a black pen this mode inverts the pixels beneath, so a second call with the same
  // rectangle restores them.
  DrawOutlineWith(dc, rectangle, win::PS_SOLID, win::RGB(0, 0, 0), win::R2_NOTXORPEN);
  win::ReleaseDC(window, dc);
  return 1;
}

int BlinkOutline(win::HWND window) {
  EditorState& state = CurrentEditor();
  if (!state.outlineOn || state.currentImage == 0 || state.bandSize.cx < 1 || state.bandSize.cy < 1) return 0;
  const int left = state.selection.x - state.scrollX;
  const int top = state.selection.y - state.scrollY;
  const win::RECT outline{left, top, left + state.bandSize.cx, top + state.bandSize.cy};
  ++state.blinkCounter;
  const win::HDC dc = win::GetDC(window);
  // Keeps the outline from running past the view's right and bottom edges when the selection is
  // larger than what is shown.
  win::IntersectClipRect(dc, left, top, state.viewWidth, state.viewHeight);
  DrawOutlineWith(dc, outline, win::PS_SOLID, win::RGB(255, 0, 0), win::R2_COPYPEN);
  // Over the solid red line, odd counts turn the dots black and leave the gaps red. Even counts do
  // the reverse, since the gaps are drawn in the context's default opaque white, which the
  // inverted mask turns to black.
  const int dashMix = (state.blinkCounter % 2) != 0 ? win::R2_MASKPEN : win::R2_MASKNOTPEN;
  DrawOutlineWith(dc, outline, win::PS_DOT, win::RGB(0, 0, 0), dashMix);
  win::ReleaseDC(window, dc);
  state.outlineOn = true;
  // Setting a timer with the same id replaces it, so repeated calls restart the period and do not
  // add timers.
  win::SetTimer(window, kBlinkTimerId, kBlinkPeriodMs, nullptr);
  return 1;
}

}  // namespace kavora
