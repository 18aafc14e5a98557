/*
 * Works out where the display window goes and how much of an image it can show. ComputeDisplayRect
 * fits each axis separately into the work area below the main bar. LayoutScrollBars then compares
 * the resulting client area with the image, creates the bars that are needed and records the
 * visible size and scroll origin in the shared editor state. FitDisplayWindow runs both, in that
 * order, because the bars depend on the client size the move produces.
 */
#include "app/display_geometry.h"

#include <cstdint>

#include "editor/editor_state.h"
#include "editor/scroll_bar_helpers.h"
#include "platform/controls/scroll_bar.h"
#include "platform/user/system_metrics.h"
#include "platform/user/system_parameters.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

using std::int16_t;

int16_t Metric(int index) { return static_cast<int16_t>(win::GetSystemMetrics(index)); }

// The height of the screen that windows may cover: without the taskbar,
// which would hide the window's bottom edge and its scroll bar.
int16_t WorkAreaHeight() {
  // Preset to the full screen height, which stands if the query writes nothing.
  win::RECT area{0, 0, 0, Metric(win::SM_CYSCREEN)};
  win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &area, 0);
  return static_cast<int16_t>(area.bottom - area.top);
}

// Place and extent along one axis: centred when the image fits, else the
// whole available extent from its start.
void FitAxis(int16_t available, int16_t chrome, int16_t image, int16_t& start, int16_t& extent) {
  // With 1000 available, chrome of 8 and an image of 392, the window starts at (1000 - 8 - 392) /
  // 2 = 300 and is 400 long. An image of 1200 gives start 0 and extent 1000.
  if (available - chrome < image) {
    start = 0;
    extent = available;
  } else {
    start = static_cast<int16_t>((available - chrome - image) / 2);
    extent = static_cast<int16_t>(chrome + image);
  }
}

}  // namespace

// Clearing the handles makes a second call harmless, and the scroll handlers read zero as no bar.
void DestroyScrollBars(EditorState& state) {
  if (state.horizontalBar != 0) win::DestroyWindow(state.horizontalBar);
  if (state.verticalBar != 0) win::DestroyWindow(state.verticalBar);
  state.horizontalBar = 0;
  state.verticalBar = 0;
}

DisplayRect ComputeDisplayRect(ImageBlock image) {
  const EditorState& state = CurrentEditor();
  const int16_t availableWidth = state.mainBarWidth;
  const auto availableHeight = static_cast<int16_t>(WorkAreaHeight() - state.mainBarHeight);
  const auto frameWidth = static_cast<int16_t>(2 * Metric(win::SM_CXFRAME));
  const auto chromeHeight =
      static_cast<int16_t>(Metric(win::SM_CYCAPTION) - Metric(win::SM_CYBORDER) + 2 * Metric(win::SM_CYFRAME));
  int16_t imageWidth = 0;
  int16_t imageHeight = 0;
  GetImageSize(image, imageWidth, imageHeight);
  DisplayRect rect;
  FitAxis(availableWidth, frameWidth, imageWidth, rect.x, rect.width);
  FitAxis(availableHeight, chromeHeight, imageHeight, rect.y, rect.height);
  // FitAxis counted from the main bar's lower edge, so the bar's height is added to get a screen
  // position.
  rect.y = static_cast<int16_t>(rect.y + state.mainBarHeight);
  return rect;
}

int LayoutScrollBars(win::HWND window, ImageBlock image) {
  if (window == 0 || image == 0) return 0;
  EditorState& state = CurrentEditor();
  // The old bars go first; otherwise their handles would be overwritten below and the old controls
  // would stay in the window.
  DestroyScrollBars(state);
  state.scrollX = 0;
  state.scrollY = 0;
  win::RECT client;
  win::GetClientRect(window, &client);
  const auto clientWidth = static_cast<int16_t>(client.right);
  const auto clientHeight = static_cast<int16_t>(client.bottom);
  state.viewWidth = clientWidth;
  state.viewHeight = clientHeight;
  int16_t imageWidth = 0;
  int16_t imageHeight = 0;
  GetImageSize(image, imageWidth, imageHeight);
  const int dx = imageWidth - clientWidth;
  const int dy = imageHeight - clientHeight;
  const int16_t barWidth = Metric(win::SM_CXVSCROLL);
  const int16_t barHeight = Metric(win::SM_CYHSCROLL);
  // When both bars are needed, each is shortened by the other's thickness and its range grows by
  // the same amount. For an image 500 wide, a client 300 wide and bars of 16, the horizontal bar
  // is 284 long with a maximum of 200 + 16 = 216, which is exactly 500 - 284.
  if (dx > 0) {
    const int width = dy > 0 ? clientWidth - barWidth : clientWidth;
    const int max = dy > 0 ? dx + barWidth : dx;
    state.horizontalBar =
        CreateScrollBarControl(window, 0, clientHeight - barHeight, width, barHeight, 0, kHorizontalBarId, 0, max);
    win::SetScrollPos(state.horizontalBar, win::SB_CTL, 0, win::TRUE);
    state.viewHeight = static_cast<int16_t>(clientHeight - barHeight);
  }
  if (dy > 0) {
    const int height = dx > 0 ? clientHeight - barHeight : clientHeight;
    const int max = dx > 0 ? dy + barHeight : dy;
    state.verticalBar = CreateScrollBarControl(window, clientWidth - barWidth, 0, barWidth, height, win::SBS_VERT,
                                               kVerticalBarId, 0, max);
    win::SetScrollPos(state.verticalBar, win::SB_CTL, 0, win::TRUE);
    state.viewWidth = static_cast<int16_t>(clientWidth - barWidth);
  }
  return 1;
}

int FitDisplayWindow(win::HWND window, ImageBlock image) {
  if (window == 0 || image == 0) return 0;
  EditorState& state = CurrentEditor();
  state.scrollX = 0;
  state.scrollY = 0;
  const DisplayRect rect = ComputeDisplayRect(state.currentImage);
  win::MoveWindow(window, rect.x, rect.y, rect.width, rect.height, win::TRUE);
  // Called directly because a move that leaves the size unchanged brings no WM_SIZE to rebuild the
  // bars.
  LayoutScrollBars(window, image);
  return 1;
}

}  // namespace kavora
