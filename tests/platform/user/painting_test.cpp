// Painting: update regions, WM_ERASEBKGND with the class brush, WM_PAINT
// parents before children, clipping of children and siblings, and the
// composed screen.
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/paint.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

// Screen pixels hold red in the high byte (0xRRGGBB), while a COLORREF holds it in the low one.
// RGB(255, 0, 0) is 0x000000FF as a COLORREF and must read back from the screen as 0x00FF0000.
constexpr std::uint32_t kGrey = 0x00C0C0C0;
constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kBlue = 0x000000FF;

class PaintingTest : public SessionTest {
 protected:
  // Runs after the SessionTest constructor has made the session. The class shares TestWindowProc,
  // so a handler set later also serves windows that already exist. The brush, 192 in each channel,
  // is kGrey (192 is 0xC0).
  void SetUp() override {
    WNDCLASS wc;
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = "Grey";
    wc.hbrBackground = CreateSolidBrush(RGB(192, 192, 192));
    RegisterClass(&wc);
  }
  // The rectangle gives edges, while CreateWindowEx takes a size: {10, 10, 60, 60} becomes a 50 by
  // 50 window at (10, 10). A child's edges count from its parent's client area.
  HWND MakeGrey(DWORD style, RECT r, HWND parent = 0, int id = 0) {
    return CreateWindowEx(0, "Grey", "g", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                          static_cast<HMENU>(id), 1, nullptr);
  }
  // A handler painting each window's client in its colour.
  void PaintIn(std::map<HWND, COLORREF> colours) {
    // The map is captured by value because the parameter is gone once PaintIn returns, while the
    // handler runs later, during the pumps.
    TestHandler() = [this, colours](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == WM_PAINT) {
        order_.push_back(h);
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(h, &ps);
        // A window missing from the map is still recorded and still goes through BeginPaint and
        // EndPaint, which validate it; otherwise its WM_PAINT would come again and again. It just
        // keeps its class brush.
        if (const auto it = colours.find(h); it != colours.end()) FillClient(h, dc, it->second);
        EndPaint(h, &ps);
        return 0;
      }
      return DefWindowProc(h, m, w, l);
    };
  }
  std::vector<HWND> order_;
};

// No handler is set, so DefWindowProc does the erasing and validating. The window covers 10 to 59
// on both axes: (30, 30) is inside, (5, 5) is desktop, and no update region is left after the
// pump.
TEST_F(PaintingTest, EraseFillsTheClientWithTheClassBrush) {
  const HWND hwnd = MakeGrey(WS_POPUP | WS_VISIBLE, {10, 10, 60, 60});
  session_->PumpUntilIdle();
  EXPECT_EQ(ScreenPixel(*session_, 30, 30), kGrey);
  EXPECT_EQ(ScreenPixel(*session_, 5, 5), kDesktopBackground);
  RECT update;
  EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

TEST_F(PaintingTest, ParentsPaintBeforeChildrenAndChildrenAreClippedOut) {
  const HWND parent = MakeGrey(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND child = MakeGrey(WS_CHILD | WS_VISIBLE, {10, 10, 30, 30}, parent, 1);
  PaintIn({{parent, RGB(255, 0, 0)}, {child, RGB(0, 0, 255)}});
  session_->PumpUntilIdle();
  ASSERT_GE(order_.size(), 2u);
  EXPECT_EQ(order_[0], parent);
  EXPECT_EQ(order_[1], child);
  EXPECT_EQ(ScreenPixel(*session_, 5, 5), kRed);
  EXPECT_EQ(ScreenPixel(*session_, 20, 20), kBlue);
  // The parent repainting alone leaves the child's pixels alone.
  order_.clear();
  // The handler fills the parent's whole client with red, so (20, 20) stays blue only because the
  // child's area is clipped out, although the parent lacks WS_CLIPCHILDREN. The child must get no
  // WM_PAINT of its own.
  InvalidateRect(parent, nullptr, TRUE);
  session_->PumpUntilIdle();
  EXPECT_EQ(order_, (std::vector<HWND>{parent}));
  EXPECT_EQ(ScreenPixel(*session_, 20, 20), kBlue);
}

// The point (20, 20) lies inside the child, so its colour tells who painted there last. Each
// change needs a pump before the check, since the repaint arrives as a posted-style WM_PAINT and
// not within ShowWindow or DestroyWindow.
TEST_F(PaintingTest, HidingOrDestroyingAChildRepaintsTheParentThere) {
  const HWND parent = MakeGrey(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND child = MakeGrey(WS_CHILD | WS_VISIBLE, {10, 10, 30, 30}, parent, 1);
  PaintIn({{parent, RGB(255, 0, 0)}, {child, RGB(0, 0, 255)}});
  session_->PumpUntilIdle();
  ShowWindow(child, SW_HIDE);
  session_->PumpUntilIdle();
  EXPECT_EQ(ScreenPixel(*session_, 20, 20), kRed);
  ShowWindow(child, SW_SHOW);
  session_->PumpUntilIdle();
  EXPECT_EQ(ScreenPixel(*session_, 20, 20), kBlue);
  DestroyWindow(child);
  session_->PumpUntilIdle();
  EXPECT_EQ(ScreenPixel(*session_, 20, 20), kRed);
}

TEST_F(PaintingTest, BeginPaintClipsToTheUpdateRegion) {
  const HWND hwnd = MakeGrey(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  // This pump runs before the handler is set and leaves the whole window grey. The handler then
  // fills the whole client with red, but only x from 0 to 49 is in the update region, so the grey
  // at x 75 survives.
  session_->PumpUntilIdle();
  PaintIn({{hwnd, RGB(255, 0, 0)}});
  const RECT part{0, 0, 50, 100};
  InvalidateRect(hwnd, &part, FALSE);
  session_->PumpUntilIdle();
  EXPECT_EQ(ScreenPixel(*session_, 25, 50), kRed);
  EXPECT_EQ(ScreenPixel(*session_, 75, 50), kGrey);
}

TEST_F(PaintingTest, UpdateWindowPaintsAtOnceAndValidateRectCancels) {
  const HWND hwnd = MakeGrey(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  PaintIn({});
  session_->PumpUntilIdle();
  order_.clear();
  InvalidateRect(hwnd, nullptr, TRUE);
  // UpdateWindow calls the window procedure directly, so the paint is recorded before any pump
  // runs.
  UpdateWindow(hwnd);
  EXPECT_EQ(order_, (std::vector<HWND>{hwnd}));
  InvalidateRect(hwnd, nullptr, TRUE);
  // Validating empties the update region again, so the pump finds nothing to paint and the count
  // stays at the one paint from UpdateWindow.
  ValidateRect(hwnd, nullptr);
  session_->PumpUntilIdle();
  EXPECT_EQ(order_.size(), 1u);
}

TEST_F(PaintingTest, GetDcDrawsOnlyOnTheVisiblePartOfTheClient) {
  const HWND parent = MakeGrey(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND child = MakeGrey(WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, parent, 1);
  // The windows must have been erased before the drawing starts, or a later erase would cover the
  // red.
  session_->PumpUntilIdle();
  const HDC dc = GetDC(parent);
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Reaches past the client on all four sides, so the clip alone decides what turns red: 0 to 99
  // on both axes, less the child's 0 to 19.
  const RECT all{-50, -50, 500, 500};
  FillRect(dc, &all, red);
  ReleaseDC(parent, dc);
  DeleteObject(red);
  EXPECT_EQ(ScreenPixel(*session_, 50, 50), kRed);
  EXPECT_EQ(ScreenPixel(*session_, 10, 10), kGrey);    // the child
  EXPECT_EQ(ScreenPixel(*session_, 150, 150), kDesktopBackground);
  static_cast<void>(child);
}

// The window made later lies on top, so the overlap from 50 to 99 shows blue. After the move the
// front window covers 200 to 299, and the overlap must show the back window again.
TEST_F(PaintingTest, OverlappingWindowsComposeInZOrderAndMovingUncovers) {
  const HWND back = MakeGrey(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND front = MakeGrey(WS_POPUP | WS_VISIBLE, {50, 50, 150, 150});
  PaintIn({{back, RGB(255, 0, 0)}, {front, RGB(0, 0, 255)}});
  session_->PumpUntilIdle();
  EXPECT_EQ(ScreenPixel(*session_, 75, 75), kBlue);
  MoveWindow(front, 200, 200, 100, 100, TRUE);
  session_->PumpUntilIdle();
  EXPECT_EQ(ScreenPixel(*session_, 75, 75), kRed);
  EXPECT_EQ(ScreenPixel(*session_, 250, 250), kBlue);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

TEST_F(PaintingTest, ScreenContextReadsTheComposedScreen) {
  const HWND back = MakeGrey(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND front = MakeGrey(WS_POPUP | WS_VISIBLE, {50, 50, 150, 150});
  PaintIn({{back, RGB(255, 0, 0)}, {front, RGB(0, 0, 255)}});
  session_->PumpUntilIdle();
  // A null window gives a context for the whole screen, in screen coordinates.
  const HDC screen = GetDC(0);
  EXPECT_EQ(GetPixel(screen, 10, 10), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(screen, 75, 75), RGB(0, 0, 255));
  // GetPixel returns a COLORREF, so the desktop's pixel value has to be converted before the
  // comparison.
  EXPECT_EQ(GetPixel(screen, 300, 300), ColorRefFromPixel(kDesktopBackground));
  ReleaseDC(0, screen);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

class ForgottenContextTest : public SessionTest {};

// A context its caller never released outlives the window's backing
// surface: drawing through it afterwards touches nothing (the sanitizer
// build would catch a write to the freed surface), and another window's
// context keeps drawing.
TEST_F(ForgottenContextTest, DrawsNowhereOnceItsWindowIsDestroyed) {
  const HWND gone = MakeWindow("gone", WS_POPUP | WS_VISIBLE, {10, 10, 60, 60});
  const HWND kept = MakeWindow("kept", WS_POPUP | WS_VISIBLE, {100, 10, 150, 60});
  const HDC forgotten = GetDC(gone);
  const HDC live = GetDC(kept);
  // Both contexts are taken before this call; the one for the destroyed window stays in use for
  // four drawing calls and its release.
  DestroyWindow(gone);
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT all{0, 0, 50, 50};
  FillRect(forgotten, &all, red);
  MoveTo(forgotten, 0, 0);
  LineTo(forgotten, 40, 40);
  SetPixel(forgotten, 3, 3, RGB(0, 0, 255));
  FillRect(live, &all, red);
  EXPECT_EQ(ReleaseDC(gone, forgotten), 1);
  ReleaseDC(kept, live);
  DeleteObject(red);
  session_->PumpUntilIdle();
  // Point (120, 30) is client point (20, 20) of the kept window, inside its red fill; (30, 30) is
  // the same client point of the destroyed one, where no red may show.
  EXPECT_EQ(ScreenPixel(*session_, 120, 30), 0x00FF0000u);
  EXPECT_NE(ScreenPixel(*session_, 30, 30), 0x00FF0000u);
}

}  // namespace
}  // namespace win::testing
