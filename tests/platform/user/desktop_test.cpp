// The desktop: the 95 and 31 styles, the taskbar, the non-client look and
// the screenshot.
#include <filesystem>

#include "platform/desktop/desktop.h"
#include "platform/desktop/taskbar.h"
#include "platform/gdi/png_file.h"
#include "platform/user/menu.h"
#include "platform/user/rect.h"
#include "platform/user/system_parameters.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

// Exercises the desktop in two set-ups: the default session, 1024 by 768 with a taskbar, and the
// 31 style at 640 by 480 without one. The tests create windows, inject clicks or change the
// activation, pump the session until it is idle, and then read the active window, the screen
// pixels or the system parameters. Pumping comes before the pixel checks because captions and
// buttons are repainted through messages. Button places come from LayoutTaskbar and are relative
// to the taskbar window.
class Desktop95Test : public SessionTest {};

SessionOptions Style31() {
  SessionOptions o;
  o.system = 31;
  o.screenWidth = 640;
  o.screenHeight = 480;
  return o;
}

class Desktop31Test : public SessionTest {
 protected:
  Desktop31Test() : SessionTest(Style31()) {}
};

TEST_F(Desktop95Test, TaskbarListsUnownedCaptionedWindowsAndActivatesOnClick) {
  const HWND taskbar = FindWindow("Shell_TrayWnd", nullptr);
  ASSERT_NE(taskbar, 0);
  RECT r;
  GetWindowRect(taskbar, &r);
  EXPECT_EQ(r.bottom, 768);
  EXPECT_EQ(r.right - r.left, 1024);
  const HWND a = MakeWindow("一", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
  const HWND b = MakeWindow("二", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 250, 250});
  // This panel has a caption too but is owned by b, so three windows give only two buttons.
  MakeWindow("panel", WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 50, 50}, b);
  const std::vector<TaskbarButton> buttons = LayoutTaskbar(*session_, 1024);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].window, a);
  EXPECT_EQ(buttons[1].window, b);
  // The taskbar's corner turns the button's place into screen coordinates; 5 pixels more put the
  // click inside its edge.
  session_->InjectClick(r.left + buttons[0].rect.left + 5, r.top + buttons[0].rect.top + 5);
  session_->PumpUntilIdle();
  EXPECT_EQ(GetActiveWindow(), a);
  // The point lies in both a and b, and b was created later, so finding a proves that the click
  // raised it as well as activating it.
  EXPECT_EQ(WindowFromPoint({100, 100}), a);
}

TEST_F(Desktop95Test, ActiveCaptionIsDarkBlueAndInactiveGrey) {
  const HWND a = MakeWindow("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
  const HWND b = MakeWindow("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 100});
  session_->PumpUntilIdle();
  // A caption pixel right of the title text, left of the caption boxes.
  EXPECT_EQ(ScreenPixel(*session_, 420, 8), 0x00000080u);
  // Both probes sit 120 pixels from their window's left edge: 0 + 120 for a, 300 + 120 for b. b
  // was created last and so starts out active.
  EXPECT_EQ(ScreenPixel(*session_, 120, 8), 0x00808080u);
  EXPECT_EQ(ScreenPixel(*session_, 0, 50), 0u);  // outer frame line
  SetActiveWindow(a);
  session_->PumpUntilIdle();
  EXPECT_EQ(ScreenPixel(*session_, 120, 8), 0x00000080u);
  EXPECT_EQ(ScreenPixel(*session_, 420, 8), 0x00808080u);
  static_cast<void>(b);
}

TEST_F(Desktop95Test, ScreenshotWritesThePngOfTheScreen) {
  MakeWindow("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 200, 100});
  session_->PumpUntilIdle();
  const std::string path = (std::filesystem::temp_directory_path() / "kavora_desktop_test.png").string();
  ASSERT_TRUE(session_->WriteScreenshot(path));
  Surface read;
  ASSERT_TRUE(ReadPng(path, read));
  // Nothing is pumped between the screenshot and this call, so file and screen show the same state
  // and can be compared pixel for pixel.
  const Surface& screen = session_->ComposeScreen();
  EXPECT_EQ(read.width, 1024);
  EXPECT_EQ(read.height, 768);
  EXPECT_EQ(read.pixels, screen.pixels);
  std::filesystem::remove(path);
}

TEST_F(Desktop31Test, NoTaskbarAndTheScreenSizeIsTheOption) {
  EXPECT_EQ(FindWindow("Shell_TrayWnd", nullptr), 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  EXPECT_EQ(session_->ComposeScreen().width, 640);
  const HWND a = MakeWindow("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
  ShowWindow(a, SW_SHOWMAXIMIZED);
  RECT r;
  GetWindowRect(a, &r);
  // Without a taskbar a maximized window gets the full 640 by 480. The restore below must bring
  // back the width of 200 from before.
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(r.bottom - r.top, 480);
  ShowWindow(a, SW_RESTORE);
  GetWindowRect(a, &r);
  EXPECT_EQ(r.right - r.left, 200);
}

// The work area is the screen above the taskbar, or the whole screen
// without one.
TEST_F(Desktop95Test, WorkAreaEndsAtTheTaskbar) {
  RECT taskbar;
  GetWindowRect(FindWindow("Shell_TrayWnd", nullptr), &taskbar);
  EXPECT_EQ(taskbar.top, 768 - kTaskbarHeight);
  RECT area{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
  // The lower edge is taken from the real taskbar window, so the work area and the taskbar cannot
  // drift apart unnoticed.
  const RECT above{0, 0, 1024, taskbar.top};
  EXPECT_TRUE(EqualRect(&area, &above));
  // Starting at 0 proves that the call wrote the 3.
  UINT lines = 0;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(lines, 3u);
  // A missing result pointer and an unknown action are both reported as FALSE.
  EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfo(0x7777, 0, &area, 0));
}

TEST_F(Desktop31Test, WorkAreaIsTheWholeScreen) {
  RECT area{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
  const RECT screen{0, 0, 640, 480};
  EXPECT_TRUE(EqualRect(&area, &screen));
}

TEST_F(Desktop95Test, FirstIdleWritesTheStartupScreenshotAndQuits) {
  // Covered with a session of its own: the option is read at start.
  TestHandler() = nullptr;
  // Calls such as GetMessage name no session, so the fixture's own is ended before the next one is
  // built.
  session_.reset();
  SessionOptions o;
  o.screenshotPath = (std::filesystem::temp_directory_path() / "kavora_idle_shot.png").string();
  AssembledSession shot(o);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  // GetMessage returns 0 only for WM_QUIT, whose wParam is the exit code. The loop has no other
  // way out, so a session that never quits would hang here.
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_TRUE(std::filesystem::exists(o.screenshotPath));
  std::filesystem::remove(o.screenshotPath);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

TEST_F(Desktop95Test, TaskbarButtonOfAWindowUnderAModalBoxBringsUpTheBox) {
  const HWND a = MakeWindow("一", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
  const HWND b = MakeWindow("二", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
  const HWND dialog = MakeWindow("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {50, 50, 150, 150}, a);
  // A disabled owner with an enabled owned window is the state a modal box creates. b is activated
  // next, so that the dialog can become active only through the click.
  EnableWindow(a, FALSE);
  SetActiveWindow(b);
  RECT bar;
  GetWindowRect(FindWindow("Shell_TrayWnd", nullptr), &bar);
  const TaskbarButton button = LayoutTaskbar(*session_, 1024)[0];
  // Buttons follow the order of creation here, so the first belongs to a; the check stops the test
  // before it clicks a wrong one.
  ASSERT_EQ(button.window, a);
  session_->InjectClick(bar.left + button.rect.left + 5, bar.top + button.rect.top + 5);
  session_->PumpUntilIdle();
  EXPECT_EQ(GetActiveWindow(), dialog);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

TEST_F(Desktop95Test, ButtonOfTheOwnerOfTheActiveWindowIsPressed) {
  const HWND a = MakeWindow("一", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
  MakeWindow("二", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
  const HWND panel = MakeWindow("panel", WS_POPUP | WS_CAPTION | WS_VISIBLE, {50, 50, 150, 150}, a);
  // The panel has no button of its own, so its activation has to show on the button of its owner
  // a.
  SetActiveWindow(panel);
  session_->PumpUntilIdle();
  RECT bar;
  GetWindowRect(FindWindow("Shell_TrayWnd", nullptr), &bar);
  const std::vector<TaskbarButton> buttons = LayoutTaskbar(*session_, 1024);
  ASSERT_EQ(buttons.size(), 2u);
  // A pressed button is white inside, a raised one face grey.
  EXPECT_EQ(ScreenPixel(*session_, bar.left + buttons[0].rect.right - 4, bar.top + buttons[0].rect.top + 3),
            0xFFFFFFu);
  // The probe lies 4 pixels in from the right edge and 3 below the top, the same spot as on the
  // first button, so only the pressed state differs.
  EXPECT_EQ(ScreenPixel(*session_, bar.left + buttons[1].rect.right - 4, bar.top + buttons[1].rect.top + 3),
            0xC0C0C0u);
}

}  // namespace
}  // namespace win::testing
