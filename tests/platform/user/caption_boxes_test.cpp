// The caption's boxes: the system-menu box opens a menu whose "閉じる"
// closes the window (WM_CLOSE); the maximize box maximizes and restores;
// the minimize box leaves the caption alone at the bottom of the screen.
#include "platform/desktop/desktop.h"
#include "platform/desktop/taskbar.h"
#include "platform/user/menu.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/rect.h"
#include "platform/user/system_metrics.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

// Clicks the caption boxes with injected mouse input and checks the window's rectangle, state and
// messages afterwards. Each test makes a window, takes the box positions from Layout, injects a
// click and pumps the session until it is idle, because the click is handled in the pump. The
// handlers set through TestHandler count or record messages and pass them on to DefWindowProc,
// which does the real work. Box rectangles are relative to the window's corner, so the tests add
// the window's position to get screen points.
class CaptionBoxesTest : public SessionTest {
 protected:
  // Works from the window's present style and size, so a result goes stale when the window is
  // maximized, minimized or restored and has to be taken again.
  NonClientLayout Layout(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return LayoutNonClient(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), 0, false, r.right - r.left,
                           r.bottom - r.top, session_->Metrics());
  }
};

TEST_F(CaptionBoxesTest, SystemMenuBoxCloseSendsWmClose) {
  const HWND hwnd = MakeWindow("panel", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {100, 100, 300, 250});
  int closes = 0;
  // WM_CLOSE must reach DefWindowProc after it is counted: that call destroys the window, which
  // the IsWindow check at the end relies on.
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_CLOSE) ++closes;
    return DefWindowProc(h, m, w, l);
  };
  const NonClientLayout l = Layout(hwnd);
  // Set up before the click, because the menu is open only while PumpUntilIdle runs; the step
  // finds it there and clicks in it.
  WhenIdle({[&] {
    const HWND menu = FindWindow("#MenuDropDown", nullptr);
    // A failed assertion leaves only this lambda; the count of closes below then fails as well.
    ASSERT_NE(menu, 0);
    RECT r;
    GetWindowRect(menu, &r);
    EXPECT_EQ(r.left, 100 + l.sysMenuBox.left);  // under the box
    // This point has to fall on the closing item, or closes stays 0.
    session_->InjectClick(r.left + 20, r.top + 10);
  }});
  session_->InjectClick(100 + l.sysMenuBox.left + 3, 100 + l.sysMenuBox.top + 3);
  session_->PumpUntilIdle();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(CaptionBoxesTest, MaximizeBoxMaximizesToTheWorkAreaAndRestores) {
  const HWND hwnd = MakeWindow("display", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
  std::vector<WPARAM> sizeKinds;
  // Set after the window is made, so the WM_SIZE of its creation is not in the list.
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_SIZE) sizeKinds.push_back(w);
    return DefWindowProc(h, m, w, l);
  };
  const NonClientLayout l = Layout(hwnd);
  session_->InjectClick(100 + l.maxBox.left + 3, 100 + l.maxBox.top + 3);
  session_->PumpUntilIdle();
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 1024);
  RECT taskbar;
  GetWindowRect(FindWindow("Shell_TrayWnd", nullptr), &taskbar);
  // The maximized window ends where the taskbar begins and does not reach the bottom of the
  // screen.
  EXPECT_EQ(r.bottom, taskbar.top);
  // The boxes sit at the right end of the caption, which is now 1024 wide, so the old layout no
  // longer fits. The window is at (0, 0), so the click below adds no offset.
  const NonClientLayout maxed = Layout(hwnd);
  session_->InjectClick(maxed.maxBox.left + 3, maxed.maxBox.top + 3);
  session_->PumpUntilIdle();
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 300);
  // One WM_SIZE for each click, in this order; an extra one in between would fail here.
  EXPECT_EQ(sizeKinds, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_RESTORED}));
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

TEST_F(CaptionBoxesTest, MinimizeBoxLeavesTheCaptionAtTheBottomAndAPressRestores) {
  const HWND hwnd = MakeWindow("KAVOR DEBUG", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 250});
  const HWND other = MakeWindow("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 700, 250});
  // The window made last would otherwise be the active one. With hwnd active, minimizing it has to
  // hand the activation to other.
  SetActiveWindow(hwnd);
  std::vector<std::pair<WPARAM, LPARAM>> sizes;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // The test minimizes other too, and its WM_SIZE must stay out of the list.
    if (m == WM_SIZE && h == hwnd) sizes.push_back({w, l});
    return DefWindowProc(h, m, w, l);
  };
  const NonClientLayout l = Layout(hwnd);
  // An empty box would send the click to some other part of the caption, so the test stops here.
  ASSERT_FALSE(IsRectEmpty(&l.minBox));
  EXPECT_EQ(l.minBox.right, l.maxBox.left);
  session_->InjectClick(100 + l.minBox.left + 3, 100 + l.minBox.top + 3);
  session_->PumpUntilIdle();
  EXPECT_TRUE(IsIconic(hwnd));
  EXPECT_EQ(GetActiveWindow(), other);
  RECT r;
  GetWindowRect(hwnd, &r);
  const RECT work = session_->GetDesktop().WorkArea();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, work.bottom);
  // What is left is the caption with one border line above and one below.
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER));
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.bottom, 0);
  // A second window minimized goes to the next slot.
  ShowWindow(other, SW_MINIMIZE);
  RECT second;
  GetWindowRect(other, &second);
  // r still holds the first window's minimized rectangle, so the second slot starts exactly where
  // the first ends.
  EXPECT_EQ(second.left, r.right);
  // A press on the caption restores the first.
  session_->InjectClick((r.left + r.right) / 2, r.top + 5);
  session_->PumpUntilIdle();
  EXPECT_FALSE(IsIconic(hwnd));
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.bottom, 250);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0].first, SIZE_MINIMIZED);
  // WM_SIZE carries the client size. The outer size is 400 - 100 = 300 by 250 - 100 = 150; less 8
  // across and 8 + 19 down, the client is 292 by 123.
  EXPECT_EQ(sizes[1], (std::pair<WPARAM, LPARAM>{SIZE_RESTORED, MAKELPARAM(300 - 8, 150 - 8 - 19)}));
}

TEST_F(CaptionBoxesTest, TaskbarRestoresAMinimizedWindowAndMaximizedComesBackMaximized) {
  const HWND hwnd = MakeWindow("display", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 250});
  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(hwnd));
  ShowWindow(hwnd, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(hwnd));
  // While minimized the window does not count as maximized, though it must remember to come back
  // that way.
  EXPECT_FALSE(IsZoomed(hwnd));
  RECT bar;
  GetWindowRect(FindWindow("Shell_TrayWnd", nullptr), &bar);
  // The only window with a caption here is hwnd, so it has the first button. Button rectangles are
  // relative to the taskbar, hence bar.left and bar.top in the click.
  const TaskbarButton button = LayoutTaskbar(*session_, 1024)[0];
  ASSERT_EQ(button.window, hwnd);
  session_->InjectClick(bar.left + button.rect.left + 5, bar.top + button.rect.top + 5);
  session_->PumpUntilIdle();
  EXPECT_FALSE(IsIconic(hwnd));
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_EQ(GetActiveWindow(), hwnd);
  // The rectangle from before the maximizing has to survive both the maximizing and the
  // minimizing.
  ShowWindow(hwnd, SW_RESTORE);
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 400);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

TEST_F(CaptionBoxesTest, AMinimizedWindowWithAMenuBarShowsOnlyItsCaption) {
  const HWND hwnd =
      CreateWindowEx(0, kTestClass, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, 0,
                     LoadMenuIndirect({MenuCommand("ファイル", 11), MenuCommand("終了する", 99)}), 1, nullptr);
  ShowWindow(hwnd, SW_MINIMIZE);
  // The minimized caption has to be painted before its pixels are read.
  session_->PumpUntilIdle();
  RECT r;
  GetWindowRect(hwnd, &r);
  const NonClientLayout l = Layout(hwnd);
  // The system-menu box is face grey inside its frame, no menu text on it.
  for (int y = l.sysMenuBox.top; y < l.sysMenuBox.top + 6; ++y) {
    // Checks six rows from the top of the box, leaving out its last column. A menu bar painted
    // over the small window would put text pixels of another colour here.
    for (int x = l.sysMenuBox.left; x < l.sysMenuBox.right - 1; ++x) {
      EXPECT_EQ(ScreenPixel(*session_, r.left + x, r.top + y), 0xC0C0C0u) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace win::testing
