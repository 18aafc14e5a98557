// Window geometry in a session: overlapped windows get their caption, the
// main-bar and display-window formulas give exact client areas, moving and
// sizing send WM_MOVE and WM_SIZE, coordinates convert between client and
// screen.
#include "platform/user/menu.h"
#include "platform/user/system_metrics.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

class WindowGeometryTest : public SessionTest {};

TEST_F(WindowGeometryTest, MainBarIsCaptionMenuAndTwoBordersWithNoClient) {
  const HMENU bar =
      LoadMenuIndirect({MenuPopup("ファイル", {MenuCommand("終了する", 99)}), MenuCommand("終了する", 99)});
  // Neither style bit given here contains WS_CAPTION, so the check on GWL_STYLE below proves that
  // creation adds it to an overlapped window.
  const HWND main = CreateWindowEx(0, kTestClass, "Kavorama（Version 3.01）", WS_OVERLAPPED | WS_SYSMENU | WS_VISIBLE,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, bar, 1, nullptr);
  ASSERT_NE(main, 0);
  // WS_CAPTION is made of two bits; comparing with the full mask fails if just one of them is set.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(main, GWL_STYLE)) & WS_CAPTION, WS_CAPTION);
  RECT initial;
  GetWindowRect(main, &initial);
  EXPECT_EQ(initial.right - initial.left, 1024 * 3 / 4);  // the default size
  EXPECT_EQ(initial.bottom - initial.top, 768 * 3 / 4);
  EXPECT_GT(initial.left, 0);
  const int w = GetSystemMetrics(SM_CXSCREEN);
  // With the session's metrics this is 20 + 18 + 2 * 1 = 40, the outer height checked at the end,
  // which leaves no row for the client area.
  const int h = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 2 * GetSystemMetrics(SM_CYBORDER);
  MoveWindow(main, 0, 0, w, h, TRUE);
  RECT client;
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, w - 2 * GetSystemMetrics(SM_CXBORDER));
  EXPECT_EQ(client.bottom, 0);
  RECT outer;
  GetWindowRect(main, &outer);
  EXPECT_EQ(outer.bottom - outer.top, 40);
}

// A sizing frame of 4 overlaps the caption by one border, so the caption adds 20 - 1 = 19. A 100 x
// 80 image therefore needs a window of 8 + 100 = 108 by 19 + 8 + 80 = 107.
TEST_F(WindowGeometryTest, DisplayWindowFormulaGivesTheImageSize) {
  const int iw = 100, ih = 80;
  const int width = 2 * GetSystemMetrics(SM_CXFRAME) + iw;
  const int height =
      GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER) + 2 * GetSystemMetrics(SM_CYFRAME) + ih;
  const HWND hwnd = MakeWindow("image.bmp", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 60, 50 + width, 60 + height});
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, iw);
  EXPECT_EQ(client.bottom, ih);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // Client (0, 0) lies at screen (50 + 4, 60 + 4 + 19) = (54, 83).
  EXPECT_EQ(origin.x, 50 + GetSystemMetrics(SM_CXFRAME));
  EXPECT_EQ(origin.y,
            60 + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER));
  POINT back = origin;
  ScreenToClient(hwnd, &back);
  EXPECT_EQ(back.x, 0);
  EXPECT_EQ(back.y, 0);
}

// Pins the values that other tests here write as plain numbers, such as the frame of 4 and the
// caption of 20. A changed metric shows up here by its index.
TEST_F(WindowGeometryTest, SystemMetricsTable) {
  struct Case {
    int index;
    int value;
  };
  const Case cases[] = {{SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CYCAPTION, 20}, {SM_CXBORDER, 1},
                        {SM_CYBORDER, 1},    {SM_CXFRAME, 4},    {SM_CYFRAME, 4},    {SM_CYMENU, 18},
                        {SM_CXVSCROLL, 17},  {SM_CYHSCROLL, 17}};
  for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST_F(WindowGeometryTest, MoveAndSizeSendWmMoveAndWmSizeWithClientSize) {
  const HWND hwnd = MakeWindow("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 150});
  std::vector<std::pair<UINT, LPARAM>> got;
  // Set only after the window exists, so the messages of its creation are not recorded. The lambda
  // refers to a local vector; that holds because the fixture empties the handler before the
  // session and its windows go.
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_SIZE || m == WM_MOVE) got.push_back({m, l});
    return DefWindowProc(h, m, w, l);
  };
  MoveWindow(hwnd, 10, 10, 200, 150, TRUE);  // moved only
  MoveWindow(hwnd, 10, 10, 300, 250, TRUE);  // sized only
  // Same place and size as before: neither message may be sent, so the list below must stay at two
  // entries.
  MoveWindow(hwnd, 10, 10, 300, 250, TRUE);  // nothing
  // The client is 300 - 8 = 292 wide and 250 - 8 - 19 = 223 high. WM_SIZE carries these, while
  // WM_MOVE is expected with the window's outer corner, (10, 10).
  const int cw = 300 - 2 * 4;
  const int ch = 250 - 2 * 4 - 19;
  EXPECT_EQ(got,
            (std::vector<std::pair<UINT, LPARAM>>{{WM_MOVE, MAKEPOINTLPARAM(10, 10)}, {WM_SIZE, MAKELPARAM(cw, ch)}}));
}

TEST_F(WindowGeometryTest, ChildCoordinatesAreInTheParentClient) {
  const HWND parent = MakeWindow("p", WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 100, 400, 300});
  const HWND child = MakeChild(parent, 8811, {10, 20, 60, 40});
  RECT r;
  GetWindowRect(child, &r);
  // A thin border of 1 does not overlap the caption, unlike the sizing frame: the parent's client
  // starts at (101, 121), which puts the child at (111, 141).
  EXPECT_EQ(r.left, 100 + 1 + 10);
  EXPECT_EQ(r.top, 100 + 20 + 1 + 20);
  EXPECT_EQ(GetDlgCtrlID(child), 8811);
  EXPECT_EQ(GetDlgItem(parent, 8811), child);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_TRUE(IsChild(parent, child));
  // WindowFromPoint takes screen coordinates; one pixel left of the child is still the parent's
  // client. ChildWindowFromPoint below takes the parent's client coordinates, so (11, 21) is the
  // same spot as the first point.
  EXPECT_EQ(WindowFromPoint({r.left + 1, r.top + 1}), child);
  EXPECT_EQ(WindowFromPoint({r.left - 1, r.top + 1}), parent);
  EXPECT_EQ(ChildWindowFromPoint(parent, {11, 21}), child);
}

TEST_F(WindowGeometryTest, TextAndClassNameRoundTrip) {
  const HWND hwnd = MakeWindow("カラー分布（ＲＧＢ）", WS_POPUP | WS_CAPTION, {0, 0, 100, 100});
  EXPECT_EQ(GetWindowText(hwnd), "カラー分布（ＲＧＢ）");
  SetWindowText(hwnd, "画像抜き取り");
  EXPECT_EQ(GetWindowText(hwnd), "画像抜き取り");
  // The terminating zero takes one of the eight bytes. The returned count is in bytes and leaves
  // the zero out.
  char small[8];
  // 7 bytes hold two 3-byte characters; the third is not split.
  EXPECT_EQ(GetWindowText(hwnd, small, sizeof small), 6);
  EXPECT_EQ(std::string(small), "画像");
  EXPECT_EQ(GetClassName(hwnd), kTestClass);
  // The class name is matched without regard to case, and a null title matches whatever the window
  // is called.
  EXPECT_EQ(FindWindow("testwindow", nullptr), hwnd);
  EXPECT_EQ(FindWindow(kTestClass, "画像抜き取り"), hwnd);
  EXPECT_EQ(FindWindow("NoSuchClass", nullptr), 0);
}

TEST_F(WindowGeometryTest, WindowExtraBytesAndUserData) {
  const HWND hwnd = MakeWindow("w", WS_POPUP, {0, 0, 10, 10});
  // SetWindowLong returns the value it replaces; extra bytes start at zero.
  EXPECT_EQ(SetWindowLong(hwnd, 0, 0x12345678), 0);
  EXPECT_EQ(GetWindowLong(hwnd, 0), 0x12345678);
  // The word at offset 0 is the low half of the long stored there.
  EXPECT_EQ(GetWindowWord(hwnd, 0), 0x5678);
  // Offset 6 is the last one that fits a word, bytes 6 and 7 of the eight the fixture registers as
  // cbWndExtra. A long there would need bytes 6 to 9.
  SetWindowWord(hwnd, 6, 0xBEEF);
  EXPECT_EQ(GetWindowWord(hwnd, 6), 0xBEEF);
  EXPECT_EQ(GetWindowLong(hwnd, 6), 0);  // would reach beyond the 8 extra bytes
  int state = 5;
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LPARAM>(&state));
  EXPECT_EQ(reinterpret_cast<int*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)), &state);
}

TEST_F(WindowGeometryTest, EnumWindowsListsTopLevelWindowsTopmostFirst) {
  const HWND a = MakeWindow("a", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  const HWND b = MakeWindow("b", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  // A child window, which neither way of listing may report.
  MakeChild(a, 1, {0, 0, 5, 5});
  std::vector<HWND> seen;
  ForEachTopLevelWindow([&](HWND h) {
    // Keeps the comparison to windows of the test class, whatever else the session has at top
    // level.
    if (GetClassName(h) == kTestClass) seen.push_back(h);
    return true;
  });
  // The window made last is on top.
  EXPECT_EQ(seen, (std::vector<HWND>{b, a}));
  BringWindowToTop(a);
  seen.clear();
  // A callback without captures converts to the function pointer EnumWindows needs, so the vector
  // travels through the LPARAM.
  EnumWindows(
      [](HWND h, LPARAM l) {
        if (GetClassName(h) == kTestClass) reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, (std::vector<HWND>{a, b}));
}

TEST_F(WindowGeometryTest, OwnedPopupsStayAboveTheirOwner) {
  const HWND owner = MakeWindow("display", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300});
  const HWND panel = MakeWindow("panel", WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 100, 100}, owner);
  const HWND other = MakeWindow("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
  // All three windows cover (50, 50), and the one made last is in front.
  EXPECT_EQ(WindowFromPoint({50, 50}), other);
  // Raising the owner must bring its panel along: the panel, not the owner, is then found at the
  // point, and the other window is behind both.
  BringWindowToTop(owner);
  EXPECT_EQ(WindowFromPoint({50, 50}), panel);
  EXPECT_EQ(GetWindow(panel, GW_OWNER), owner);
  // For an owned popup, which has no parent, GetParent gives the owner.
  EXPECT_EQ(GetParent(panel), owner);
}

}  // namespace
}  // namespace win::testing
