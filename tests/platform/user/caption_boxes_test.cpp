// The caption's boxes: the system-menu box opens a menu whose "閉じる"
// closes the window (WM_CLOSE); the maximize box maximizes and restores.
#include "platform/user/non_client_geometry.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

class CaptionBoxesTest : public SessionTest {
 protected:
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
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_CLOSE) ++closes;
    return DefWindowProc(h, m, w, l);
  };
  const NonClientLayout l = Layout(hwnd);
  WhenIdle({[&] {
    const HWND menu = FindWindow("#MenuDropDown", nullptr);
    ASSERT_NE(menu, 0);
    RECT r;
    GetWindowRect(menu, &r);
    EXPECT_EQ(r.left, 100 + l.sysMenuBox.left);  // under the box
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
  EXPECT_EQ(r.bottom, taskbar.top);
  const NonClientLayout maxed = Layout(hwnd);
  session_->InjectClick(maxed.maxBox.left + 3, maxed.maxBox.top + 3);
  session_->PumpUntilIdle();
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(sizeKinds, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_RESTORED}));
}

}  // namespace
}  // namespace win::testing
