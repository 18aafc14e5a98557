// Menus: the menu bar by mouse and keyboard, pop-up menus with left-button
// tracking, and sub-menus; every choice arrives as WM_COMMAND.
#include <vector>

#include "platform/user/menu.h"
#include "platform/user/menu_layout.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/system_text.h"
#include "platform/user/timer.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

// Opens menus with injected clicks and key strokes and checks which WM_COMMAND messages reach the
// main window. A menu holds control while it is open, so what must happen meanwhile is queued with
// WhenIdle first; the opening input and the pumping come after. BarItem and DropDownRow turn item
// indices into screen points for those clicks. The handler from SetUp, or a test's own
// replacement, collects the commands in commands_, which Commands() reads back.
const MenuTemplate kBar = {
    MenuPopup("ファイル", {MenuCommand("画像読込(BMP)", 11), MenuCommand("画像保存(BMP)", 12), MenuSeparator(),
                           MenuCommand("終了する", 99)}),
    MenuPopup("編集", {MenuCommand("取り消し", 21),
                       MenuPopup("色調(RGB)", {MenuCommand("加減", 151), MenuCommand("乗算1", 152)}),
                       MenuCommand("領域設定", 22)}),
    MenuCommand("終了する", 99),
};

class MenuTest : public SessionTest {
 protected:
  // Style, size and position belong together with BarItem, which computes the bar for a captioned
  // 1024 by 40 window. At position 0,0 the window's own coordinates are also screen coordinates,
  // so BarItem needs no conversion.
  void SetUp() override {
    main_ = CreateWindowEx(0, kTestClass, "main", WS_OVERLAPPED | WS_SYSMENU | WS_VISIBLE, 0, 0, 1024, 40, 0,
                           LoadMenuIndirect(kBar), 1, nullptr);
    // Commands are only noted and then passed on like everything else: DefWindowProc must see the
    // clicks on the bar and the menu keys, or no menu would open.
    TestHandler() = [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == WM_COMMAND) commands_.push_back({h, static_cast<UINT>(w)});
      return DefWindowProc(h, m, w, l);
    };
  }
  // Screen centre of bar item i.
  POINT BarItem(int i) {
    const NonClientLayout l =
        LayoutNonClient(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, true, 1024, 40, session_->Metrics());
    const std::vector<RECT> items = LayoutMenuBar(*session_->Menus().Find(GetMenu(main_)), l.menuBar, SystemTextWidth);
    // The index is not range-checked: with kBar, i must be 0 to 2.
    const RECT r = items[static_cast<std::size_t>(i)];
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The open drop-down windows, first opened first.
  std::vector<HWND> DropDowns() {
    std::vector<HWND> found;
    ForEachTopLevelWindow([&](HWND h) {
      // Putting each find in front reverses the order in which the windows are walked.
      if (GetClassName(h) == "#MenuDropDown") found.insert(found.begin(), h);
      return true;
    });
    return found;
  }
  // Screen centre of row i of a drop-down whose rows are all items.
  POINT DropDownRow(HWND d, int i) {
    RECT r;
    GetWindowRect(d, &r);
    const int h = session_->Metrics().menu;
    // One pixel of border, then full rows: with a row height of 18, row 1 has its centre at top +
    // 1 + 18 + 9. Only the rows above i have to be full items, so row 1 of ファイル works although a
    // separator follows it.
    return {r.left + 30, r.top + 1 + i * h + h / 2};
  }
  void Click(POINT p, MouseButton button = MouseButton::Left) { session_->InjectClick(p.x, p.y, button); }
  // The display window's region menu.
  static HMENU RegionMenu() {
    // The menu belongs to no window, so the test that asks for it has to call DestroyMenu itself.
    const HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 210, "領域移動");
    AppendMenu(popup, MF_STRING, 220, "領域複写");
    return popup;
  }
  // Also checks that every command went to main_, so a test comparing the ids covers the receiver
  // too.
  std::vector<UINT> Commands() const {
    std::vector<UINT> ids;
    for (const auto& [hwnd, id] : commands_) {
      EXPECT_EQ(hwnd, main_);
      ids.push_back(id);
    }
    return ids;
  }
  HWND main_ = 0;
  // Receiver and id in order of arrival; tests that run several cases clear it before each one.
  std::vector<std::pair<HWND, UINT>> commands_;
};

TEST_F(MenuTest, ClickOnBarItemOpensDropDownAndClickOnItemSendsItsCommand) {
  // A failed ASSERT inside a step leaves only that step, so this flag tells the test body that the
  // step got past it.
  bool openSeen = false;
  WhenIdle({[&] {
    const std::vector<HWND> open = DropDowns();
    ASSERT_EQ(open.size(), 1u);
    openSeen = true;
    // menuBarHot is the index of the highlighted bar item, and -1 once the menu is closed.
    EXPECT_EQ(session_->Windows().Find(main_)->menuBarHot, 0);
    Click(DropDownRow(open[0], 1));  // 画像保存(BMP)
  }});
  Click(BarItem(0));
  session_->PumpUntilIdle();
  EXPECT_TRUE(openSeen);
  EXPECT_EQ(Commands(), (std::vector<UINT>{12}));
  EXPECT_TRUE(DropDowns().empty());
  EXPECT_EQ(session_->Windows().Find(main_)->menuBarHot, -1);
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(MenuTest, ABarItemWithoutDropDownIsNotACommandButClickOutsideClosesWithoutOne) {
  // The point lies on the desktop, below the 40 pixel high main window and away from the
  // drop-down, so the click can only close the menu.
  WhenIdle({[&] { Click({600, 500}); }});
  Click(BarItem(0));
  session_->PumpUntilIdle();
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(DropDowns().empty());
}

TEST_F(MenuTest, KeyboardF10ArrowsAndEnter) {
  struct Case {
    const char* name;
    std::vector<UINT> keys;
    std::vector<UINT> commands;
  };
  // Opening a drop-down by key selects its first item. In the separator case Enter opens ファイル on
  // 11, the first Down goes to 12 and the second passes the separator to 99. In the sub-menu case
  // Right and Down open 編集 on 21, Down reaches 色調(RGB), Right opens it on 151 and Down gives 152.
  // In the last case two Rights reach the bar's own 終了する, and the two Enters together yield just
  // one command.
  const Case cases[] = {
      {"down opens, down moves, enter chooses", {VK_F10, VK_DOWN, VK_DOWN, VK_RETURN}, {12}},
      {"separator is skipped", {VK_F10, VK_RETURN, VK_DOWN, VK_DOWN, VK_RETURN}, {99}},
      {"up wraps to the last item", {VK_F10, VK_DOWN, VK_UP, VK_RETURN}, {99}},
      {"right moves along the bar", {VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN}, {21}},
      {"sub-menu opens with right", {VK_F10, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, {152}},
      {"escape twice leaves without a command", {VK_F10, VK_DOWN, VK_ESCAPE, VK_ESCAPE}, {}},
      {"alt alone enters the bar", {VK_MENU, VK_RIGHT, VK_RIGHT, VK_RETURN, VK_RETURN}, {99}},
  };
  for (const Case& c : cases) {
    commands_.clear();
    SetFocus(main_);
    // The whole sequence is injected before pumping, so the menu has to take its later keys from
    // input that is already waiting.
    for (const UINT key : c.keys) session_->InjectKeyStroke(key);
    WhenIdle({});
    session_->PumpUntilIdle();
    EXPECT_EQ(Commands(), c.commands) << c.name;
    EXPECT_TRUE(DropDowns().empty()) << c.name;
  }
}

TEST_F(MenuTest, MovingAlongTheBarWithADropDownOpenSwitchesDropDowns) {
  std::vector<std::size_t> openCounts;
  WhenIdle({[&] {
              openCounts.push_back(DropDowns().size());
              const POINT edit = BarItem(1);
              // No button is held here: once a drop-down is open, moving the mouse alone switches
              // to the neighbour.
              session_->InjectMouseMove(edit.x, edit.y);
            },
            [&] {
              const std::vector<HWND> open = DropDowns();
              openCounts.push_back(open.size());
              Click(DropDownRow(open[0], 2));  // 領域設定
            }});
  Click(BarItem(0));
  session_->PumpUntilIdle();
  // One drop-down before the move and one after it: the old one closes when the new one opens.
  EXPECT_EQ(openCounts, (std::vector<std::size_t>{1, 1}));
  // 編集 has no separator, so row 2 is its third entry, 領域設定 with id 22.
  EXPECT_EQ(Commands(), (std::vector<UINT>{22}));
}

TEST_F(MenuTest, TrackPopupMenuWithTheLeftButtonPressedAtItsCorner) {
  const HMENU popup = RegionMenu();
  const HWND display = MakeWindow("display", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
  std::vector<UINT> displayCommands;
  // This replaces the handler from SetUp, so it has to record WM_COMMAND itself.
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_LBUTTONDOWN && h == display) {
      POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      // The press arrives in client coordinates while TrackPopupMenu wants screen ones. Converting
      // gives back 200,200 whatever the width of the frame.
      ClientToScreen(h, &p);
      // The menu opens inside the button-down handler, so the matching release goes to the menu.
      // main_ is named as owner and gets the command, although the press was on display.
      EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_LEFTBUTTON, p.x, p.y, 0, main_, nullptr));
      return 0;
    }
    if (m == WM_COMMAND) commands_.push_back({h, static_cast<UINT>(w)});
    return DefWindowProc(h, m, w, l);
  };
  HWND seenMenu = 0;
  WhenIdle({[&] {
    const std::vector<HWND> open = DropDowns();
    ASSERT_EQ(open.size(), 1u);
    seenMenu = open[0];
    RECT r;
    GetWindowRect(open[0], &r);
    EXPECT_EQ(r.left, 200);  // left-aligned at the press point
    EXPECT_EQ(r.top, 200);
    Click(DropDownRow(open[0], 1));
  }});
  // Press and release at the same point: the release at the menu's corner
  // chooses nothing and the menu stays open.
  Click({200, 200});
  session_->PumpUntilIdle();
  EXPECT_NE(seenMenu, 0);
  EXPECT_EQ(Commands(), (std::vector<UINT>{220}));
  // Closing the pop-up removes only its window; the menu handle stays valid until DestroyMenu.
  EXPECT_TRUE(IsMenu(popup));
  DestroyMenu(popup);
  EXPECT_FALSE(IsMenu(popup));
}

// A right click on an item chooses it only when the menu tracks the right
// button too; otherwise the menu stays open for the left button.
TEST_F(MenuTest, PopupMenuChoosesWithTheRightButtonOnlyWhenTrackingIt) {
  const HMENU popup = RegionMenu();
  struct Case {
    UINT flags;
    bool openAfterRightClick;
    std::vector<UINT> commands;
  } cases[] = {
      {TPM_LEFTALIGN | TPM_LEFTBUTTON, true, {210}},
      {TPM_LEFTALIGN | TPM_RIGHTBUTTON, false, {220}},
  };
  for (const Case& c : cases) {
    commands_.clear();
    bool openAfterRightClick = false;
    WhenIdle({[&] { Click(DropDownRow(DropDowns().at(0), 1), MouseButton::Right); },
              [&] {
                // This step runs in both cases. If the right click has already closed the menu
                // there is nothing left to click, and the flag stays false.
                openAfterRightClick = !DropDowns().empty();
                if (openAfterRightClick) Click(DropDownRow(DropDowns()[0], 0));
              }});
    EXPECT_TRUE(TrackPopupMenu(popup, c.flags, 300, 300, 0, main_, nullptr));
    // Lets a command still waiting in the queue reach the handler after tracking has ended.
    session_->PumpUntilIdle();
    EXPECT_EQ(openAfterRightClick, c.openAfterRightClick) << c.flags;
    EXPECT_EQ(Commands(), c.commands) << c.flags;
    EXPECT_TRUE(DropDowns().empty());
  }
  DestroyMenu(popup);
}

TEST_F(MenuTest, MenuResourcesAndQueries) {
  RegisterMenuResource("KAVMENU", kBar);
  const HMENU menu = LoadMenu(1, "KAVMENU");
  ASSERT_NE(menu, 0);
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(GetMenuItemID(menu, 2), 99u);
  // An item that opens a drop-down has no command id; the query answers -1, seen here as an
  // unsigned value.
  EXPECT_EQ(GetMenuItemID(menu, 0), 0xFFFFFFFFu);
  const HMENU file = GetSubMenu(menu, 0);
  // The separator counts as an item: three commands and one separator.
  EXPECT_EQ(GetMenuItemCount(file), 4);
  char text[32];
  // With MF_BYCOMMAND the 12 is a command id, not a position.
  EXPECT_GT(GetMenuString(file, 12, text, sizeof text, MF_BYCOMMAND), 0);
  EXPECT_STREQ(text, "画像保存(BMP)");
  EXPECT_EQ(LoadMenu(1, "NOSUCH"), 0);
  DestroyMenu(menu);
  // Destroying a menu takes its sub-menus with it, so the handle from GetSubMenu must not be used
  // afterwards.
  EXPECT_FALSE(IsMenu(file));
}

TEST_F(MenuTest, ClassMenuIsLoadedByNameAndDestroyedWithItsWindow) {
  RegisterMenuResource("KAVMENU", kBar);
  WNDCLASS wc;
  wc.lpfnWndProc = TestWindowProc;
  wc.lpszClassName = "WithMenu";
  wc.lpszMenuName = "KAVMENU";
  RegisterClass(&wc);
  // The menu argument is 0, which makes the window take the menu named by its class.
  const HWND hwnd = CreateWindowEx(0, "WithMenu", "m", WS_OVERLAPPED | WS_SYSMENU, 0, 0, 300, 100, 0, 0, 1, nullptr);
  const HMENU menu = GetMenu(hwnd);
  EXPECT_TRUE(IsMenu(menu));
  RECT client;
  GetClientRect(hwnd, &client);
  // The menu bar reduces the client area: 60 of the 100 pixels remain.
  EXPECT_EQ(client.bottom, 100 - 20 - 18 - 2);
  DestroyWindow(hwnd);
  EXPECT_FALSE(IsMenu(menu));
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

TEST_F(MenuTest, TimersKeepTickingWhileADropDownIsOpenAndAnOwnerGoneEndsTracking) {
  int ticks = 0;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_TIMER) ++ticks;
    if (m == WM_COMMAND) commands_.push_back({h, static_cast<UINT>(w)});
    return DefWindowProc(h, m, w, l);
  };
  // The interval equals the amount by which each step moves the clock, so every advance makes the
  // timer due once.
  SetTimer(main_, 8888, 200, nullptr);
  WhenIdle({[&] { session_->GetBackend().AdvanceClock(200); }, [&] { session_->GetBackend().AdvanceClock(200); },
            [&] {
              EXPECT_EQ(DropDowns().size(), 1u);
              DestroyWindow(main_);
              // Tracking waits for messages; this empty one gives it something to wake up for, so
              // that it notices that its owner is gone.
              PostMessage(0, WM_NULL, 0, 0);
            }});
  Click(BarItem(0));
  session_->PumpUntilIdle();
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(DropDowns().empty());
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

TEST_F(MenuTest, PopupAlignmentFlagsPlaceTheMenuAndTheScreenEdgeKeepsItInView) {
  const HMENU popup = RegionMenu();
  struct Case {
    UINT flags;
    POINT at;
  };
  // The first three cases share one point and differ only in the flag. The last point is 4 pixels
  // from the right and 8 from the bottom of a 1024 by 768 screen, too close for the menu to fit.
  const Case cases[] = {{TPM_LEFTALIGN, {300, 300}},
                        {TPM_CENTERALIGN, {300, 300}},
                        {TPM_RIGHTALIGN, {300, 300}},
                        {TPM_LEFTALIGN, {1020, 760}}};
  std::vector<RECT> placed;
  for (const Case& c : cases) {
    WhenIdle({[&] {
      RECT r;
      GetWindowRect(FindWindow("#MenuDropDown", nullptr), &r);
      placed.push_back(r);
      // TrackPopupMenu returns only when the menu closes, so the step must end it after taking the
      // position.
      session_->InjectKeyStroke(VK_ESCAPE);
    }});
    SetFocus(main_);
    EXPECT_TRUE(TrackPopupMenu(popup, c.flags, c.at.x, c.at.y, 0, main_, nullptr));
  }
  ASSERT_EQ(placed.size(), 4u);
  // The width depends on the item texts, so it is measured on the left-aligned menu and used to
  // check the centred one.
  const LONG width = placed[0].right - placed[0].left;
  EXPECT_EQ(placed[0].left, 300);
  EXPECT_EQ(placed[1].left, 300 - width / 2);
  EXPECT_EQ(placed[2].right, 300);
  // A menu that does not fit is shifted until it touches the edges, not cut off.
  EXPECT_EQ(placed[3].right, 1024);
  EXPECT_EQ(placed[3].bottom, 768);
  EXPECT_TRUE(Commands().empty());
  DestroyMenu(popup);
}

}  // namespace
}  // namespace win::testing
