// The panel framework: the popup panel's window, its controls, the value
// box's text and the slots of the panel kinds.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "platform/controls/edit_control.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "tests/app/editor_harness.h"

namespace kavora::testing {
namespace {

// Checks the popup panel and its controls by creating them in a running editor and reading them
// back through window calls. Each test starts its own EditorHarness first, because the layout
// units come from the started editor's state and the panels need its main window as owner.
// CreatePopupPanel gives the hidden window that the control makers then take as parent. StorePanel
// records a panel in the editor state under its kind, which IsPanelOpen and PanelWindow read until
// ClosePanel or ForgetPanel empties the slot.
TEST(PanelFramework, LayoutUnitsComeFromTheMainWindowsFont) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const PanelUnits units = CurrentPanelUnits();
  EXPECT_EQ(units.cw, editor.State().charWidth + 2);
  EXPECT_EQ(units.ch, editor.State().lineHeight + 2);
  // With both font measures at zero the two equalities above would still hold (0 + 2 = 2), so
  // these bounds prove that a font was really measured.
  EXPECT_GT(units.cw, 2);
  EXPECT_GT(units.ch, 4);
}

TEST(PanelFramework, ValueBoxTextIsRightAlignedInTheWidthWithRoomForTheSign) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const win::HWND panel = CreatePopupPanel(editor.State().mainWindow, 0, 0, 200, 100, "p", kPanelStyleCaption);
  const win::HWND box = CreateValueBox(panel, 10, 10, 60, 20, nullptr, 5121);
  ASSERT_NE(box, 0);
  const struct {
    std::int32_t value;
    // Least number of digits, not counting a minus sign: at width 3, 50 gives three characters and
    // -5 gives four. Longer numbers are never cut, so 1000 keeps all its digits.
    int width;
    const char* text;
  } cases[] = {
      {0, 3, "  0"},       {50, 3, " 50"},  {999, 3, "999"},       {1000, 3, "1000"},
      {-1, 3, "  -1"},     {-5, 3, "  -5"}, {-99, 3, " -99"},      {-255, 3, "-255"},
      {-1000, 3, "-1000"}, {7, 1, "7"},     {123456, 3, "123456"}, {-2147483647 - 1, 3, "-2147483648"},
  };
  // One box serves all cases, so each call must replace the whole text of the case before it.
  for (const auto& c : cases) {
    EXPECT_EQ(ShowPanelValue(box, c.value, c.width), 1);
    EXPECT_EQ(win::GetWindowText(box), c.text) << c.value << " in " << c.width;
  }
}

TEST(PanelFramework, PopupPanelIsAHiddenOwnedPopupOfThePanelClass) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const win::HWND owner = editor.State().mainWindow;
  const struct {
    int styleHigh;
    win::DWORD style;
  } cases[] = {
      {kPanelStyleCaption, win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU},
      {kPanelStyleMaximizable, win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::WS_MAXIMIZEBOX},
  };
  for (const auto& c : cases) {
    const win::HWND panel = CreatePopupPanel(owner, 30, 40, 210, 120, "色調（ＹＳＨ）の変更", c.styleHigh);
    ASSERT_NE(panel, 0);
    EXPECT_EQ(win::GetClassName(panel), "KavPopupWClass");
    EXPECT_EQ(win::GetWindowText(panel), "色調（ＹＳＨ）の変更");
    // The whole style word is compared, so one extra bit fails the test. WS_POPUP is the top bit,
    // hence the cast to unsigned.
    EXPECT_EQ(static_cast<win::DWORD>(win::GetWindowLong(panel, win::GWL_STYLE)), c.style);
    EXPECT_FALSE(win::IsWindowVisible(panel));
    EXPECT_EQ(win::GetWindow(panel, win::GW_OWNER), owner);
    win::RECT rect;
    win::GetWindowRect(panel, &rect);
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
    // The requested size is the outer one, caption and frame included.
    EXPECT_EQ(rect.right - rect.left, 210);
    EXPECT_EQ(rect.bottom - rect.top, 120);
    win::DestroyWindow(panel);
  }
}

TEST(PanelFramework, ControlsHaveTheirClassStyleIdAndPlace) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const win::HWND panel = CreatePopupPanel(editor.State().mainWindow, 0, 0, 300, 200, "p", kPanelStyleCaption);
  const win::HWND box = CreateValueBox(panel, 5, 6, 40, 20, "x", 11);
  const win::HWND button = CreateButtonControl(panel, 50, 60, 70, 25, "変 更", 12);
  const win::HWND edit = CreateEditControl(panel, 90, 10, 50, 24, "", win::ES_CENTER, 13, 5);
  const win::DWORD child = win::WS_CHILD | win::WS_VISIBLE;
  const struct {
    win::HWND hwnd;
    const char* className;
    win::DWORD style;
    int id;
    // Edges in the panel's client coordinates, while the makers take width and height: the box at
    // 5, 6 sized 40 x 20 ends at 45, 26.
    win::RECT place;
  } cases[] = {
      {box, "static", child | win::WS_CLIPCHILDREN | win::WS_BORDER, 11, {5, 6, 45, 26}},
      {button, "button", child, 12, {50, 60, 120, 85}},
      {edit, "edit", child | win::WS_CLIPCHILDREN | win::WS_BORDER | win::ES_CENTER, 13, {90, 10, 140, 34}},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.hwnd, 0) << c.className;
    EXPECT_EQ(win::GetClassName(c.hwnd), c.className);
    EXPECT_EQ(static_cast<win::DWORD>(win::GetWindowLong(c.hwnd, win::GWL_STYLE)), c.style) << c.className;
    EXPECT_EQ(win::GetDlgCtrlID(c.hwnd), c.id);
    EXPECT_EQ(win::GetParent(c.hwnd), panel);
    win::RECT rect;
    win::GetWindowRect(c.hwnd, &rect);
    // GetWindowRect answers in screen coordinates. Subtracting the client origin, not the panel's
    // corner, keeps the caption and frame out of the result.
    win::POINT origin{0, 0};
    win::ClientToScreen(panel, &origin);
    EXPECT_EQ(rect.left - origin.x, c.place.left) << c.className;
    EXPECT_EQ(rect.top - origin.y, c.place.top) << c.className;
    EXPECT_EQ(rect.right - origin.x, c.place.right) << c.className;
    EXPECT_EQ(rect.bottom - origin.y, c.place.bottom) << c.className;
  }
  EXPECT_EQ(win::GetWindowText(button), "変 更");
  // The edit field takes at most its limit of characters.
  win::ShowWindow(panel, win::SW_SHOW);
  // Typed text goes to the window with the focus, so this must come before the injection.
  win::SetFocus(edit);
  // Seven characters against the limit of 5 given at creation: the last two are dropped. The text
  // is injected once Run is under way.
  editor.Then([&editor] { editor.Session().InjectText("1234567"); });
  editor.Run();
  EXPECT_EQ(win::GetWindowText(edit), "12345");
}

TEST(PanelFramework, SlotsHoldTheOpenPanelUntilItIsClosedOrForgotten) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const win::HWND panel = CreatePopupPanel(editor.State().mainWindow, 0, 0, 100, 80, "p", kPanelStyleCaption);
  EXPECT_FALSE(IsPanelOpen(PanelKind::Gamma));
  StorePanel(PanelKind::Gamma, panel, nullptr);
  EXPECT_TRUE(IsPanelOpen(PanelKind::Gamma));
  EXPECT_EQ(PanelWindow(PanelKind::Gamma), panel);
  ClosePanel(PanelKind::Gamma);
  EXPECT_FALSE(IsPanelOpen(PanelKind::Gamma));
  // Closing destroys the window as well as emptying the slot.
  EXPECT_FALSE(win::IsWindow(panel));
  // 77 is a made-up handle: storing and forgetting work on the slot alone and need no real window.
  StorePanel(PanelKind::ToneCurve, 77, nullptr);
  ForgetPanel(PanelKind::ToneCurve);
  EXPECT_EQ(editor.State().panels[PanelKind::ToneCurve], 0);
}

}  // namespace
}  // namespace kavora::testing
