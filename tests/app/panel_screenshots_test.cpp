// Each parameter panel opened over the sample picture: its painted texts
// show ink where they are placed, and with KAVORA_SCREENSHOT_DIR set the
// screen is written there as a PNG to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "platform/user/window.h"
#include "resources/sample_image.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

struct PanelShot {
  const char* name;
  int command;
  PanelKind kind;
  // Client points (in cw and ch multiples) where a painted text begins.
  std::vector<std::pair<double, double>> texts;
  // A button pressed before the picture is taken (0 for none).
  int button = 0;
};

// Whether the client rectangle holds a dark (text) pixel.
bool HasInk(EditorHarness& editor, win::HWND panel, int x, int y, int width, int height) {
  for (int dy = 0; dy < height; ++dy) {
    for (int dx = 0; dx < width; ++dx) {
      const win::POINT s = editor.ScreenOfClient(panel, {x + dx, y + dy});
      const Rgb p = ScreenPixel(editor.Session(), s.x, s.y);
      if (p.r < 64 && p.g < 64 && p.b < 64) return true;
    }
  }
  return false;
}

TEST(PanelScreenshots, EveryPanelOverTheSamplePicture) {
  const PanelShot shots[] = {
      {"rgb_tone_panel", 151, PanelKind::RgbTone, {{1, 0.25}, {4, 1}, {26, 1}, {1, 2.25}, {1, 4.25}}},
      {"ysh_tone_panel", 160, PanelKind::YshTone, {{0, 0.25}, {4, 1}, {26, 1}, {0, 4.25}, {3, 5}}},
      {"custom_filter_panel", 178, PanelKind::CustomFilter, {{2.5, 11.25}, {16.5, 11.25}, {30, 11.25}}},
      {"tone_curve_panel", 155, PanelKind::ToneCurve, {}, 5803},  // the square-root curve
      {"gamma_panel", 156, PanelKind::Gamma, {{3, 1.5}, {25, 1.5}}},
  };
  for (const PanelShot& shot : shots) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    const std::filesystem::path path = editor.Folder() / "sample.bmp";
    ASSERT_EQ(WriteSampleImage(path.string()), 1);
    editor.ChooseMenu({"ファイル", "画像読込(BMP)"});
    editor.AnswerFileDialog(path.string());
    editor.Run();
    editor.Command(shot.command);
    editor.Run();
    const win::HWND panel = editor.State().panels[shot.kind];
    ASSERT_NE(panel, 0) << shot.name;
    if (shot.button != 0) {
      ClickButton(editor, win::GetDlgItem(panel, shot.button));
      editor.Run();
    }
    const PanelUnits u = CurrentPanelUnits();
    for (const auto& [x, y] : shot.texts) {
      EXPECT_TRUE(HasInk(editor, panel, static_cast<int>(x * u.cw), static_cast<int>(y * u.ch), 2 * u.cw, u.ch))
          << shot.name << " text at " << x << " cw, " << y << " ch";
    }
    if (const char* dir = std::getenv("KAVORA_SCREENSHOT_DIR")) {
      EXPECT_TRUE(editor.Session().WriteScreenshot(std::string(dir) + "/" + shot.name + ".png"));
    }
  }
}

}  // namespace
}  // namespace kavora::testing
