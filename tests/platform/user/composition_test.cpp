// The desktop composes only what changed: through a sequence of window
// moves, raises, resizes, hides, closes, repaints and drawing on window
// and screen contexts, every composed screen equals a full composition of
// the window surfaces, and a move shows only the area it touched.
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/backend_headless.h"
#include "platform/desktop/desktop.h"
#include "platform/user/paint.h"
#include "platform/user/window_object.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

// The slow, obvious composition: the background, then every visible
// top-level window's surface at its place, bottom first.
Surface FullComposition(Session& session) {
  // Only the size is taken from the composed screen. Its pixels stay out of the reference picture,
  // which would otherwise repeat the very errors it is meant to reveal.
  const Surface& screen = session.ComposeScreen();
  Surface full = MakeSurface(screen.width, screen.height, kDesktopBackground);
  for (const HWND hwnd : session.Windows().TopLevel()) {
    const Window* w = session.Windows().Find(hwnd);
    // Children get no copy of their own, so whatever they draw has to be in the surface of their
    // top-level window already.
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || w->surface == nullptr) continue;
    // A window may reach past the screen: one at (330, 250) of 160 by 120 ends at (490, 370) on a
    // 400 by 300 screen, so the copy has to be clipped.
    CopySurfaceRect(full, {w->rect.left, w->rect.top}, *w->surface, SurfaceBounds(*w->surface));
  }
  return full;
}

// "" when the screen equals the full composition, else the first pixel
// that differs.
std::string DifferenceFromFullComposition(Session& session) {
  const Surface full = FullComposition(session);
  const Surface& screen = session.ComposeScreen();
  // Rows are scanned from the top and the search stops at the first difference, so a broken step
  // gives one message instead of up to 120,000.
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (screen.At(x, y) != full.At(x, y)) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + std::to_string(screen.At(x, y)) +
               " instead of " + std::to_string(full.At(x, y));
      }
    }
  }
  return "";
}

// A colour component from any count: its value modulo 256.
BYTE Shade(int n) { return static_cast<BYTE>(n % 256); }

SessionOptions SmallScreen() {
  SessionOptions o;
  o.screenWidth = 400;
  o.screenHeight = 300;
  return o;
}

class CompositionTest : public SessionTest {
 protected:
  CompositionTest() : SessionTest(SmallScreen()) {
    // Every paint fills the client with a colour of its own, so a stale
    // picture anywhere on the screen shows.
    TestHandler() = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      // BeginPaint and EndPaint mark the window as painted. Without them WM_PAINT would keep
      // coming and the session would not become idle.
      if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(hwnd, &ps);
      // The count is shared by all windows and raised before the fill. Paint 8 gives red 37 * 8 =
      // 296, modulo 256 = 40, and green 91 * 8 = 728, modulo 256 = 216; blue depends on the
      // window.
      ++paints_;
      FillClient(hwnd, dc, RGB(Shade(37 * paints_), Shade(91 * paints_), Shade(hwnd * 53)));
      EndPaint(hwnd, &ps);
      return 0;
    };
  }

  int paints_ = 0;
};

TEST_F(CompositionTest, EveryStepShowsWhatAFullCompositionShows) {
  HWND a = 0;
  HWND b = 0;
  HWND c = 0;
  HWND child = 0;
  HDC held = 0;
  const HWND taskbar = FindWindow("Shell_TrayWnd", nullptr);
  // The steps run in order and build on each other's windows. The handles are still 0 when this
  // array is built, so the lambdas capture them by reference; copies would stay 0.
  const struct Step {
    const char* name;
    std::function<void()> act;
  } steps[] = {
      {"three overlapping windows",
       [&] {
         // All three windows meet in x 150 to 170, y 60 to 110, so a wrong stacking order shows
         // there.
         a = MakeWindow("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 170, 130});
         b = MakeWindow("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {80, 60, 260, 200});
         c = MakeWindow("c", WS_POPUP | WS_CAPTION | WS_VISIBLE, {150, 20, 300, 110}, a);
         child = MakeChild(b, 1, {10, 10, 60, 40});
       }},
      {"a moves under b", [&] { MoveWindow(a, 40, 90, 160, 120, FALSE); }},
      {"a is raised with its owned c", [&] { SetActiveWindow(a); }},
      {"b is raised", [&] { BringWindowToTop(b); }},
      {"b grows", [&] { MoveWindow(b, 60, 40, 260, 200, TRUE); }},
      {"the child moves inside b", [&] { MoveWindow(child, 100, 60, 50, 30, TRUE); }},
      {"a repaints under b", [&] { InvalidateRect(a, nullptr, TRUE); }},
      {"c is hidden", [&] { ShowWindow(c, SW_HIDE); }},
      {"c is drawn on while hidden and shown again",
       [&] {
         // The check runs only after SW_SHOW, so the composition has to pick up drawing done while
         // c was not on the screen.
         const HDC dc = GetDC(c);
         FillWithColour(dc, {0, 0, 40, 20}, RGB(255, 0, 255));
         ReleaseDC(c, dc);
         ShowWindow(c, SW_SHOW);
       }},
      {"a client context draws outside any paint",
       [&] {
         // No window is invalidated here, so the change has to be noticed from the drawing itself
         // or from the release of the context.
         const HDC dc = GetDC(a);
         FillWithColour(dc, {5, 5, 30, 25}, RGB(0, 255, 0));
         ReleaseDC(a, dc);
       }},
      {"a context is held across a composition and drawn with after it",
       [&] {
         held = GetDC(b);
         // This composition takes in the changes so far; drawing through the same open context
         // afterwards must count as a new change.
         session_->ComposeScreen();
         FillWithColour(held, {20, 20, 90, 60}, RGB(255, 255, 0));
       }},
      {"the held context is still open at the next composition",
       [&] {
         FillWithColour(held, {0, 0, 10, 10}, RGB(9, 9, 9));
       }},
      {"the held context is released", [&] { ReleaseDC(b, held); }},
      {"the screen context draws over everything",
       [&] {
         // The reference is built from window surfaces alone, so the composed screen must match
         // them again even where no window has changed.
         const HDC dc = GetDC(0);
         FillWithColour(dc, {0, 0, 400, 300}, RGB(1, 2, 3));
         ReleaseDC(0, dc);
       }},
      {"b is dragged by its caption",
       [&] {
         RECT r;
         GetWindowRect(b, &r);
         const int x = r.left + 40;
         const int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
         // In Win32 a press on the caption starts a loop that lasts until the release, so the
         // moves and the release are queued before the press. x and y are captured by value
         // because they are gone when the queued steps run, after this lambda has returned. The
         // pointer travels by (-50, +25) in all.
         WhenIdle({[&, x, y] { session_->InjectMouseMove(x - 30, y + 15); },
                   [&, x, y] { session_->InjectMouseMove(x - 50, y + 25); },
                   [&, x, y] { session_->InjectMouseButton(MouseButton::Left, false, x - 50, y + 25); }});
         session_->InjectMouseMove(x, y);
         session_->InjectMouseButton(MouseButton::Left, true, x, y);
       }},
      {"a moves partly off the screen", [&] { MoveWindow(a, 330, 250, 160, 120, FALSE); }},
      {"b is maximized", [&] { ShowWindow(b, SW_SHOWMAXIMIZED); }},
      {"b is minimized", [&] { ShowWindow(b, SW_MINIMIZE); }},
      {"a is closed, and c with it", [&] { DestroyWindow(a); }},
      {"the taskbar repaints", [&] { InvalidateRect(taskbar, nullptr, TRUE); }},
      {"b is restored and closed",
       [&] {
         // Pumping here lets b appear at its restored place first, so that closing it has to
         // uncover that area again.
         ShowWindow(b, SW_RESTORE);
         session_->PumpUntilIdle();
         DestroyWindow(b);
       }},
  };
  for (const Step& step : steps) {
    step.act();
    // Pending paints are delivered before the comparison, so the window surfaces have settled.
    session_->PumpUntilIdle();
    EXPECT_EQ(DifferenceFromFullComposition(*session_), "") << "after: " << step.name;
  }
}

// A headless backend that keeps the changed rectangle of every Present.
class PresentRecorder : public HeadlessBackend {
 public:
  // The vector belongs to the test and must outlive the backend; the test therefore declares it
  // before the session.
  explicit PresentRecorder(std::vector<RECT>& changed) : changed_(changed) {}
  void Present(const Surface&, const RECT& changed) override { changed_.push_back(changed); }

 private:
  std::vector<RECT>& changed_;
};

TEST(CompositionPresent, AMovedWindowShowsOnlyWhereItWasAndIs) {
  ScopedGlobalHeap heap;
  ScopedGdiTable gdi;
  std::vector<RECT> changed;
  AssembledSession session(SmallScreen(), std::make_unique<PresentRecorder>(changed));
  const HWND w = CreateWindowEx(0, "static", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 50, 40, 60, 30, 0, 0, 1, nullptr);
  session.PumpUntilIdle();
  ASSERT_FALSE(changed.empty());
  EXPECT_EQ(changed.front().right, 400);  // the first Present shows the whole screen
  EXPECT_EQ(changed.front().bottom, 300);
  changed.clear();
  MoveWindow(w, 58, 44, 60, 30, FALSE);
  session.PumpUntilIdle();
  // The window covered x 50 to 110, y 40 to 70, and now covers x 58 to 118, y 44 to 74. One
  // Present must show the rectangle around both: x 50 to 118, y 40 to 74.
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].left, 50);
  EXPECT_EQ(changed[0].top, 40);
  EXPECT_EQ(changed[0].right, 118);
  EXPECT_EQ(changed[0].bottom, 74);
  changed.clear();
  session.PumpUntilIdle();
  EXPECT_TRUE(changed.empty());  // nothing changed, nothing shown
}

}  // namespace
}  // namespace win::testing
