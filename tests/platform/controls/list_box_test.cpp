/*
 * Exercises the list box control through its LB_ messages, the mouse, the wheel and the keyboard,
 * and checks what its parent is told. Lines go in through Add or LB_INSERTSTRING and are read back
 * with Text, while Top and the child scroll bar show whether the view and the bar agree. Expected
 * scroll limits come from the row functions, fed with the real client height and text height.
 * Input passes through the session, whose queue must be pumped after injected wheel events and
 * whose clock decides what counts as a double-click.
 */
#include "platform/controls/list_box.h"

#include <string>
#include <vector>

#include "platform/controls/list_box_rows.h"
#include "platform/controls/scroll_bar.h"
#include "platform/user/system_metrics.h"
#include "platform/user/system_text.h"
#include "tests/platform/controls/control_test_window.h"

namespace win {
namespace {

constexpr int kId = 1111;

class ListBoxTest : public ControlTest {
 protected:
  HWND MakeList(DWORD style = WS_BORDER | WS_VSCROLL) { return Child("listbox", "", style, 10, 10, 200, 130, kId); }
  static void Add(HWND list, const std::string& text) {
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // Asks for the length first, then lets the control write into a string of that size. The index
  // must exist: LB_ERR turned into a size would ask for a huge string.
  static std::string Text(HWND list, int index) {
    std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)), '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return text;
  }
  static int Top(HWND list) { return static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }
  // The bar is a child window of the list with id 1; a list made without WS_VSCROLL has none and
  // this gives 0.
  static HWND BarOf(HWND list) { return GetDlgItem(list, 1); }
};

TEST_F(ListBoxTest, KeepsTheOrderOfAddedLines) {
  HWND list = MakeList();
  const char* lines[] = {"Debug Window Open [Start]", "System[Windows 95]", "GmemGet Handle[2ae]", "b", "a"};
  for (const char* line : lines) Add(list, line);
  ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 5);
  // "b" stays ahead of "a": without a sort style the lines keep the order in which they were
  // added.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Text(list, i), lines[i]);
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 5, 0), LB_ERR);
}

TEST_F(ListBoxTest, TopIndexShowsTheNewestLinesAndScrollsBack) {
  HWND list = MakeList();
  for (int i = 1; i <= 6; ++i) Add(list, "line " + std::to_string(i));
  EXPECT_EQ(Top(list), 0);
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 1, 0), 0);
  EXPECT_EQ(Top(list), 1);  // lines 2 to 6 at the top, though all would fit
  // Six items have indexes 0 to 5, so 6 is refused and the top stays where it was.
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 6, 0), LB_ERR);
  EXPECT_EQ(Top(list), 1);
  EXPECT_EQ(GetScrollPos(BarOf(list), SB_CTL), 1);
  Click(BarOf(list), 8, 5);  // the bar's up arrow
  EXPECT_EQ(Top(list), 0);
  Click(BarOf(list), 8, 5);
  EXPECT_EQ(Top(list), 0);
}

TEST_F(ListBoxTest, ScrollBarMovesThroughALongList) {
  HWND list = MakeList();
  for (int i = 0; i < 100; ++i) Add(list, std::to_string(i));
  RECT client;
  GetClientRect(list, &client);
  // Uses the client height, not the 130 pixels given at creation, because the border takes some of
  // them.
  ListBoxRows rows{100, SystemTextHeight(), client.bottom};
  int last = LastScrollTop(rows);
  HWND bar = BarOf(list);
  int min = -1, max = -1;
  GetScrollRange(bar, SB_CTL, &min, &max);
  // The bar's range is the scrollable distance, so its maximum is the last top index and not the
  // item count.
  EXPECT_EQ(max, last);
  Click(bar, 8, client.bottom - 5);  // down arrow
  EXPECT_EQ(Top(list), 1);
  Click(bar, 8, client.bottom - 25);  // page area below the thumb
  // A page is the number of whole rows in view, added to the 1 that the arrow click had reached.
  EXPECT_EQ(Top(list), 1 + FullRowsInView(rows));
  // Position 500 lies beyond the range; both the list and its bar must stop at the last top.
  SendMessage(list, WM_VSCROLL, SB_THUMBTRACK, MAKELPARAM(500, bar));
  EXPECT_EQ(Top(list), last);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), last);
}

TEST_F(ListBoxTest, WheelOverTheListScrollsThreeRowsANotch) {
  HWND list = MakeList();
  for (int i = 0; i < 100; ++i) Add(list, std::to_string(i));
  POINT inside{20, 20};
  // Wheel events are injected at screen coordinates, so the client point has to be converted
  // first.
  ClientToScreen(list, &inside);
  session_.InjectMouseWheel(-2 * WHEEL_DELTA, inside.x, inside.y);  // two notches towards the user
  session_.PumpUntilIdle();
  // Two notches of three rows each. One notch back gives 3, and ten more would pass the start, so
  // the top stops at 0.
  EXPECT_EQ(Top(list), 6);
  EXPECT_EQ(GetScrollPos(BarOf(list), SB_CTL), 6);
  session_.InjectMouseWheel(WHEEL_DELTA, inside.x, inside.y);
  session_.PumpUntilIdle();
  EXPECT_EQ(Top(list), 3);
  session_.InjectMouseWheel(10 * WHEEL_DELTA, inside.x, inside.y);
  session_.PumpUntilIdle();
  EXPECT_EQ(Top(list), 0);
  // Over the bar (a child of the list) the wheel reaches the list as well.
  POINT overBar{8, 40};
  ClientToScreen(BarOf(list), &overBar);
  session_.InjectMouseWheel(-WHEEL_DELTA, overBar.x, overBar.y);
  session_.PumpUntilIdle();
  EXPECT_EQ(Top(list), 3);
}

TEST_F(ListBoxTest, ClickSelectsAndSecondClickIsADoubleClick) {
  // LBS_NOTIFY makes the list report selection changes and double-clicks to its parent.
  HWND list = MakeList(WS_BORDER | WS_VSCROLL | LBS_NOTIFY);
  for (const char* item : {"zero", "one", "two"}) Add(list, item);
  int row = SystemTextHeight();
  // The middle of the second row, which is item 1 while the top is 0.
  Click(list, 20, row + row / 2);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(Taken(WM_COMMAND), (std::vector<Notification>{{WM_COMMAND, kId, MAKELPARAM(list, LBN_SELCHANGE)}}));
  Click(list, 20, row + row / 2);
  // The second click in time sends LBN_DBLCLK alone, with no further LBN_SELCHANGE, as the
  // selection is the same.
  EXPECT_EQ(Taken(WM_COMMAND), (std::vector<Notification>{{WM_COMMAND, kId, MAKELPARAM(list, LBN_DBLCLK)}}));
  session_.AdvanceClock(kDoubleClickMs + 1);
  Click(list, 20, row + row / 2);
  EXPECT_TRUE(Taken(WM_COMMAND).empty());  // too late for a double-click, selection unchanged
  Click(list, 20, 10 * row);               // below the last item
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  Key(VK_DOWN);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  // Item 2 is the last, so another Down keeps the selection there.
  Key(VK_DOWN);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ListBoxTest, ScrollBarFollowsASizeChange) {
  HWND list = MakeList();
  MoveWindow(list, 0, 0, 320, 210, TRUE);
  session_.PumpUntilIdle();
  RECT client, bar;
  GetClientRect(list, &client);
  GetWindowRect(BarOf(list), &bar);
  POINT origin{0, 0};
  ClientToScreen(list, &origin);
  // GetWindowRect answers in screen coordinates; subtracting the list's client origin makes them
  // comparable with the client rectangle.
  EXPECT_EQ(bar.right - origin.x, client.right);
  EXPECT_EQ(bar.left - origin.x, client.right - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(bar.bottom - bar.top, client.bottom);
}

TEST_F(ListBoxTest, InsertDeleteAndReset) {
  HWND list = MakeList(WS_BORDER);
  EXPECT_EQ(BarOf(list), 0);
  Add(list, "a");
  Add(list, "c");
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("b")), 1);
  SendMessage(list, LB_SETCURSEL, 2, 0);
  // LB_DELETESTRING returns the number of lines left. The selection stays on the same line, "c",
  // whose index drops from 2 to 1.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2);
  EXPECT_EQ(Text(list, 0), "b");
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), -1);
}

TEST_F(ListBoxTest, LinesOfDifferentLengthsKeepTheirTextsThroughInsertsAndDeletes) {
  // Inserts in front, in the middle and at the end, with an empty line among them, so a mix-up of
  // the stored texts would show in the comparison below.
  HWND list = MakeList(WS_BORDER);
  Add(list, "middle line");
  SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first"));
  Add(list, "");
  Add(list, "ラスト");
  SendMessage(list, LB_INSERTSTRING, 2, reinterpret_cast<LPARAM>("x"));
  const std::vector<std::string> all = {"first", "middle line", "x", "", "ラスト"};
  ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Text(list, i), all[static_cast<std::size_t>(i)]) << i;
  SendMessage(list, LB_DELETESTRING, 1, 0);
  SendMessage(list, LB_DELETESTRING, 0, 0);
  const std::vector<std::string> left = {"x", "", "ラスト"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(list, i), left[static_cast<std::size_t>(i)]) << i;
  // The length is in bytes: three katakana of 3 bytes each in UTF-8.
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 2, 0), 9);
}

TEST_F(ListBoxTest, HoldsAtMost32767LinesAndRefusesMore) {
  HWND list = MakeList(WS_BORDER);
  // Each add returns the new line's index. ASSERT stops at the first wrong one instead of
  // reporting thousands.
  for (int i = 0; i < kListBoxMaxItems; ++i)
    ASSERT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x")), i);
  EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("more")), LB_ERRSPACE);
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("more")), LB_ERRSPACE);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), kListBoxMaxItems);
  // One deletion makes room for exactly one more line, which then takes the highest index.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), kListBoxMaxItems - 1);
  EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("last")), kListBoxMaxItems - 1);
  EXPECT_EQ(Text(list, kListBoxMaxItems - 1), "last");
}

}  // namespace
}  // namespace win
