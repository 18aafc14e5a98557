/*
 * Times the editor by driving it as a user would, with window messages sent to a headless session.
 * Each measurement builds its own session and editor; the image timings then share one editor and
 * run in a fixed order: paint, scroll, drag, filter. CurrentEditor() gives the live state, which
 * the code reads to see what the messages did. The filter comes last and is timed once.
 */
#include "bench/app/editor_timings.h"

#include <chrono>
#include <optional>

#include "app/command_ids.h"
#include "app/editor_entry.h"
#include "bench/common/best_of.h"
#include "bench/common/resident_memory.h"
#include "editor/editor_state.h"
#include "editor/image_view.h"
#include "ops/filter_matrix.h"
#include "platform/assembly/assembled_session.h"
#include "platform/controls/scroll_bar.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace kavora::bench {
namespace {

// A screen large enough for a 1024 x 768 view below the main bar.
win::SessionOptions HeadlessOptions(int width, int height) {
  win::SessionOptions options;
  options.headless = true;
  options.screenWidth = width;
  options.screenHeight = height;
  return options;
}

// Resizes the display window until its view (the client less the scroll
// bars) has the size asked for.
bool SizeView(win::HWND display, int width, int height) {
  const EditorState& state = CurrentEditor();
  // The frame grows by what the view lacks: a frame 800 wide with a view of 760 becomes 800 + 1024
  // - 760 = 1064 for a view of 1024. It tries again because a resize can change the room the
  // scroll bars take.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (state.viewWidth == width && state.viewHeight == height) return true;
    win::RECT frame;
    win::GetWindowRect(display, &frame);
    int w = frame.right - frame.left + width - state.viewWidth;
    int h = frame.bottom - frame.top + height - state.viewHeight;
    win::MoveWindow(display, frame.left, frame.top, w, h, win::TRUE);
    win::CurrentSession().PumpUntilIdle();
  }
  return state.viewWidth == width && state.viewHeight == height;
}

double TimeScrollStep(win::HWND display, int runs) {
  const EditorState& state = CurrentEditor();
  // SB_LINEDOWN has the same value as SB_LINERIGHT, so the horizontal bar moves one line. The
  // position is not reset between runs.
  return BestOfMilliseconds(
      runs, [] {},
      [&] { win::SendMessage(display, win::WM_HSCROLL, win::SB_LINEDOWN, win::MAKELPARAM(0, state.horizontalBar)); });
}

// Lifts a 512 x 512 selection with the region move command, then moves the
// pressed mouse back and forth over the view.
double TimeDragStep(win::HWND main, win::HWND display, int runs) {
  EditorState& state = CurrentEditor();
  state.selection = {100, 80, 512, 512, true};
  win::SendMessage(main, win::WM_COMMAND, kCmdRegionMove, 0);
  // Without a floating region there is no drag to time, and the result is 0.
  if (state.floatingRegion == 0) return 0;
  win::SendMessage(display, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(100, 80));
  int step = 0;
  double ms = BestOfMilliseconds(
      runs, [] {},
      [&] {
        // Moves alternate between (109, 85) and (100, 80), so each one differs from the last and
        // the preview has to move.
        ++step;
        auto x = static_cast<win::WORD>(100 + 9 * (step % 2));
        auto y = static_cast<win::WORD>(80 + 5 * (step % 2));
        win::SendMessage(display, win::WM_MOUSEMOVE, win::MK_LBUTTON, win::MAKELPARAM(x, y));
      });
  // Ends the drag, so the button is not still held when the filter is timed.
  win::SendMessage(display, win::WM_LBUTTONUP, 0, win::MAKELPARAM(100, 80));
  return ms;
}

}  // namespace

StartTimings StartToIdleMilliseconds(int runs) {
  // The session must outlive the editor, hence the order of declaration. Both are also destroyed
  // within the call.
  auto start = [] {
    win::AssembledSession session(HeadlessOptions(1024, 768));
    Editor editor;
    editor.Start("");
    session.PumpUntilIdle();
  };
  StartTimings t;
  // This has to run before the best-of series: only the first start in the process finds nothing
  // loaded yet.
  t.firstMs = BestOfMilliseconds(
      1, [] {}, start);
  t.bestMs = BestOfMilliseconds(
      runs, [] {}, start);
  return t;
}

bool TimeImageView(const std::string& bmpFile, int viewWidth, int viewHeight, int runs, ViewTimings& timings) {
  // The extra 200 pixels each way leave room for the frame, bars and main window around the view.
  win::AssembledSession session(HeadlessOptions(viewWidth + 200, viewHeight + 200));
  Editor editor;
  if (!editor.Start(bmpFile)) return false;
  session.PumpUntilIdle();
  const EditorState& state = CurrentEditor();
  win::HWND display = state.displayWindow;
  if (display == 0 || !SizeView(display, viewWidth, viewHeight)) return false;
  timings.viewWidth = state.viewWidth;
  timings.viewHeight = state.viewHeight;
  timings.paintMs = BestOfMilliseconds(
      runs, [] {}, [&] { PaintImageView(display); });
  timings.scrollStepMs = TimeScrollStep(display, runs);
  timings.dragStepMs = TimeDragStep(editor.MainWindow(), display, runs);
  // Work left over from the drag is finished here, so that it counts neither in the memory
  // baseline nor in the filter's time.
  session.PumpUntilIdle();

  // Without this reset the peak would cover the whole life of the process, not just the filter.
  bool peakKnown = ResetPeakResident();
  timings.residentBeforeFilter = ResidentBytes();
  auto start = std::chrono::steady_clock::now();
  win::SendMessage(editor.MainWindow(), win::WM_COMMAND, 170 + kNaturalFilter, 0);
  timings.filterMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  timings.peakDuringFilter = peakKnown ? PeakResidentBytes() : 0;
  return true;
}

}  // namespace kavora::bench
