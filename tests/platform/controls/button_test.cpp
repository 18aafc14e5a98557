/*
 * Drives button controls with injected mouse and keyboard input and checks what the parent is
 * told. Input goes through the session's queue, the button turns it into WM_COMMAND, and the
 * fixture's parent records it until Taken fetches it. The tests cover when a click counts, focus,
 * a parent that destroys the button during the notification, and check boxes.
 */
#include "platform/controls/button.h"

#include "tests/platform/controls/control_test_window.h"

namespace win {
namespace {

constexpr int kId = 5001;

class ButtonTest : public ControlTest {
 protected:
  HWND MakeButton(DWORD style = BS_PUSHBUTTON) { return Child("button", "O K", style, 10, 10, 80, 30, kId); }
  // The one notification a click must cause: wParam holds the control's id, lParam the button's
  // handle in its low word and BN_CLICKED in its high word.
  std::vector<Notification> Clicked(HWND button) { return {{WM_COMMAND, kId, MAKELPARAM(button, BN_CLICKED)}}; }
};

// The button is 80 by 30, so its client points end at (79, 29) and x = 80 is the first one
// outside. Only the place of the release decides; leaving in between does not cancel the click.
TEST_F(ButtonTest, MouseClickReachesTheParentOnlyWhenReleasedInside) {
  struct Case {
    const char* name;
    std::vector<POINT> path;  // press at the first point, moves, release at the last
    bool clicks;
  } cases[] = {
      {"press and release inside", {{40, 15}, {40, 15}}, true},
      {"left before release", {{40, 15}, {120, 15}, {120, 15}}, false},
      {"left and came back", {{40, 15}, {120, 15}, {50, 20}}, true},
      {"released on the edge outside", {{40, 15}, {80, 15}}, false},
      {"released on the last pixel", {{40, 15}, {79, 29}}, true},
  };
  // One button serves all cases, so a case that left it pressed would disturb the next.
  HWND button = MakeButton();
  for (const Case& c : cases) {
    Press(button, c.path.front().x, c.path.front().y);
    for (std::size_t i = 1; i < c.path.size(); ++i) MoveTo(button, c.path[i].x, c.path[i].y);
    Release(button, c.path.back().x, c.path.back().y);
    EXPECT_EQ(Taken(WM_COMMAND), c.clicks ? Clicked(button) : std::vector<Notification>{}) << c.name;
  }
}

TEST_F(ButtonTest, ClickTakesTheFocusAndKeysClickTheFocusedButton) {
  HWND button = MakeButton();
  HWND other = Child("button", "ｷｬﾝｾﾙ", BS_PUSHBUTTON, 100, 10, 80, 30, 5002);
  Click(button, 5, 5);
  EXPECT_EQ(GetFocus(), button);
  // Drops the mouse click's notification, which would otherwise be counted with those of the keys.
  Taken(WM_COMMAND);
  session_.InjectKey(VK_SPACE, true);
  session_.PumpUntilIdle();
  EXPECT_TRUE(Taken(WM_COMMAND).empty());  // Space clicks on release
  session_.InjectKey(VK_SPACE, false);
  session_.PumpUntilIdle();
  EXPECT_EQ(Taken(WM_COMMAND), Clicked(button));
  Key(VK_RETURN);
  EXPECT_EQ(Taken(WM_COMMAND), Clicked(button));
  SetFocus(other);
  Key(VK_RETURN);
  EXPECT_EQ(Taken(WM_COMMAND), (std::vector<Notification>{{WM_COMMAND, 5002, MAKELPARAM(other, BN_CLICKED)}}));
}

// Destroys the sender while it is still inside its own notification. A button that used its
// window's state after sending WM_COMMAND would fail here.
LRESULT DestroyOnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    DestroyWindow(LOWORD(static_cast<DWORD>(lParam)));
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(ButtonTest, ParentMayDestroyTheButtonInItsClick) {
  HWND button = MakeButton();
  // Replaces the recording procedure, so no notification is noted from here on and the test looks
  // at the window itself.
  SetWindowLongPtr(parent_, GWL_WNDPROC, reinterpret_cast<LPARAM>(DestroyOnCommand));
  Click(button, 40, 15);
  EXPECT_FALSE(IsWindow(button));
}

TEST_F(ButtonTest, AutoCheckBoxTogglesOnEachClick) {
  HWND box = Child("button", "下線", BS_AUTOCHECKBOX, 10, 50, 100, 20, 1041);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  Click(box, 5, 10);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  EXPECT_EQ(Taken(WM_COMMAND).size(), 1u);
  // Space reaches the box because the click before gave it the focus.
  Key(VK_SPACE);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  // BS_CHECKBOX, unlike the automatic style, leaves its mark to the parent, which does nothing
  // here.
  HWND manual = Child("button", "手動", BS_CHECKBOX, 10, 80, 100, 20, 1042);
  Click(manual, 5, 10);
  EXPECT_EQ(SendMessage(manual, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
}

}  // namespace
}  // namespace win
