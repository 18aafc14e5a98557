// A screenshot of the desktop with a window, a Japanese menu bar and an
// open drop-down menu: the drop-down lies under its bar item, above the
// window, its selected item is highlighted and the bar item too.
#include <cstdlib>
#include <filesystem>

#include "platform/gdi/png_file.h"
#include "platform/user/menu.h"
#include "platform/user/menu_layout.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/system_text.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

class MenuScreenshotTest : public SessionTest {};

TEST_F(MenuScreenshotTest, OpenDropDownOverTheWindow) {
  const MenuTemplate bar = {
      MenuPopup("ファイル", {MenuCommand("画像読込(BMP)", 11), MenuCommand("画像保存(BMP)", 12), MenuSeparator(),
                             MenuCommand("画像再読込", 13), MenuCommand("画像破棄", 14), MenuSeparator(),
                             MenuCommand("終了する", 99)}),
      MenuPopup("編集", {MenuCommand("取り消し", 21)}),
      MenuPopup("機能１(ﾌｨﾙﾀ－)", {MenuCommand("画像反転", 110)}),
      MenuCommand("終了する", 99),
  };
  const HWND main = CreateWindowEx(0, kTestClass, "Kavorama（Version 3.01）", WS_OVERLAPPED | WS_SYSMENU | WS_VISIBLE,
                                   0, 0, 1024, 40, 0, LoadMenuIndirect(bar), 1, nullptr);
  MakeWindow("画像.bmp", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {200, 120, 600, 420});
  SetActiveWindow(main);
  const NonClientLayout layout =
      LayoutNonClient(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, true, 1024, 40, session_->Metrics());
  const RECT file = LayoutMenuBar(*session_->Menus().Find(GetMenu(main)), layout.menuBar, SystemTextWidth)[0];
  std::string path = (std::filesystem::temp_directory_path() / "kavora_menu_screenshot.png").string();
  if (const char* dir = std::getenv("KAVORA_SCREENSHOT_DIR")) path = std::string(dir) + "/menu_open.png";
  RECT dropDown{};
  WhenIdle({[&] {
              const HWND open = FindWindow("#MenuDropDown", nullptr);
              ASSERT_NE(open, 0);
              GetWindowRect(open, &dropDown);
              session_->InjectMouseMove(dropDown.left + 20, dropDown.top + 1 + 18 + 9);  // 画像保存(BMP)
            },
            [&] {
              ASSERT_TRUE(session_->WriteScreenshot(path));
              session_->InjectKeyStroke(VK_ESCAPE);
              session_->InjectKeyStroke(VK_ESCAPE);
            }});
  session_->InjectClick((file.left + file.right) / 2, (file.top + file.bottom) / 2);
  session_->PumpUntilIdle();
  Surface shot;
  ASSERT_TRUE(ReadPng(path, shot));
  EXPECT_EQ(dropDown.left, file.left);
  EXPECT_EQ(dropDown.top, layout.menuBar.bottom + 1);
  EXPECT_GT(dropDown.bottom, 120);  // reaches over the window below
  // Bar item and hovered row highlighted dark blue; first row face grey;
  // the drop-down's border black.
  EXPECT_EQ(shot.At(file.left + 2, file.top + 2) & kPixelMask, 0x000080u);
  EXPECT_EQ(shot.At(dropDown.left + 3, dropDown.top + 1 + 18 + 2) & kPixelMask, 0x000080u);
  EXPECT_EQ(shot.At(dropDown.left + 3, dropDown.top + 3) & kPixelMask, 0xC0C0C0u);
  EXPECT_EQ(shot.At(dropDown.left, dropDown.top + 30) & kPixelMask, 0u);
  if (std::getenv("KAVORA_SCREENSHOT_DIR") == nullptr) std::filesystem::remove(path);
}

}  // namespace
}  // namespace win::testing
