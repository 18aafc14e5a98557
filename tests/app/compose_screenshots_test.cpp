// The windows of compositing, region extraction and the colour
// distributions opened over the sample picture: their labels and button
// texts show ink where they are placed, and with KAVORA_SCREENSHOT_DIR set
// each screen is written there as a PNG to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "platform/user/window.h"
#include "resources/sample_image.h"
#include "tests/app/compose_driver.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

// Dark pixels of the client rectangle (x, y, width, height) on the screen.
int DarkPixels(EditorHarness& editor, win::HWND window, int x, int y, int width, int height) {
  // Each client point is turned into a screen point and read from the session's screen, so the
  // count is of what is displayed there. Anything lying over the window would be counted too.
  int dark = 0;
  for (int dy = 0; dy < height; ++dy) {
    for (int dx = 0; dx < width; ++dx) {
      const win::POINT s = editor.ScreenOfClient(window, {x + dx, y + dy});
      const Rgb p = ScreenPixel(editor.Session(), s.x, s.y);
      // All three channels must be below 64: black text counts, while light grey (192, 192, 192)
      // and pure blue (0, 0, 255) do not.
      if (p.r < 64 && p.g < 64 && p.b < 64) ++dark;
    }
  }
  return dark;
}

// A failed ASSERT here leaves only this helper; the calling test carries on after it.
void OpenSample(EditorHarness& editor) {
  const std::filesystem::path path = editor.Folder() / "sample.bmp";
  ASSERT_EQ(WriteSampleImage(path.string()), 1);
  editor.ChooseMenu({"ファイル", "画像読込(BMP)"});
  editor.AnswerFileDialog(path.string());
  editor.Run();
}

void Shoot(EditorHarness& editor, const char* name) {
  if (const char* dir = std::getenv("KAVORA_SCREENSHOT_DIR")) {
    EXPECT_TRUE(editor.Session().WriteScreenshot(std::string(dir) + "/" + name + ".png")) << name;
  }
}

struct DistributionShot {
  const char* name;
  int command;
  PanelKind kind;
  // The test stops at the first 0, so unused graphs must come last.
  int labelLines[4];  // per graph, 1 or 2 (0: no graph)
};

TEST(ComposeScreenshots, DistributionWindowsOverTheSamplePicture) {
  const DistributionShot shots[] = {
      {"rgb_distribution_window", 191, PanelKind::RgbDistribution, {1, 1, 1, 2}},
      {"ysh_distribution_window", 192, PanelKind::YshDistribution, {2, 2, 2, 0}},
  };
  for (const DistributionShot& shot : shots) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    OpenSample(editor);
    editor.Command(shot.command);
    editor.Run();
    const win::HWND window = editor.State().panels[shot.kind];
    ASSERT_NE(window, 0) << shot.name;
    const PanelUnits u = CurrentPanelUnits();
    for (int n = 0; n < 4 && shot.labelLines[n] != 0; ++n) {
      // Bottom edge of the two label rows of graph n. With a character height of 16, graph 0 gives
      // 8 + 0 + 74 = 82, so its rows cover y 50 to 65 and 66 to 81; graph 1 lies 88 lower.
      const int anchorY = u.ch / 2 + n * (u.ch + 72) + 74;
      for (int line = 0; line < 2; ++line) {
        const int ink = DarkPixels(editor, window, u.cw, anchorY - (2 - line) * u.ch, 3 * u.cw, u.ch);
        if (line < shot.labelLines[n]) {
          EXPECT_GT(ink, 10) << shot.name << " graph " << n << " line " << line;
        } else {
          // A one-line label sits in the upper row, so the lower one must hold no dark pixel at
          // all; text that wrapped or moved down fails here.
          EXPECT_EQ(ink, 0) << shot.name << " graph " << n << " line " << line;
        }
      }
    }
    for (const int id : {9, 1, 2}) {
      const win::HWND button = win::GetDlgItem(window, (shot.command == 191 ? 5400 : 5500) + id);
      const win::RECT r = ClientRectOf(button);
      // The outer 2 pixels are left out so that a dark border cannot pass for the caption.
      EXPECT_GT(DarkPixels(editor, button, 2, 2, r.right - 4, r.bottom - 4), 10) << shot.name << " button " << id;
    }
    Shoot(editor, shot.name);
  }
}

TEST(ComposeScreenshots, PercentagePanelAndExtractionWindow) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  OpenSample(editor);
  SelectRegion(editor, 40, 30, 120, 80);
  const std::filesystem::path second = editor.Folder() / "second.bmp";
  ASSERT_EQ(WriteSampleImage(second.string()), 1);
  editor.Command(350);
  editor.AnswerFileDialog(second.string());
  editor.Then([&] { editor.Session().InjectText("50"); });
  // The panel exists only between the file dialog's answer and the OK click, so it is inspected in
  // a step between them, after "50" was typed and the field has ink to show.
  editor.Then([&] {
    const win::HWND panel = editor.State().panels[PanelKind::StringInput];
    ASSERT_NE(panel, 0);
    for (const int id : {kTextInputField, kTextInputOk, kTextInputCancel}) {
      const win::HWND control = win::GetDlgItem(panel, id);
      const win::RECT r = ClientRectOf(control);
      EXPECT_GT(DarkPixels(editor, control, 2, 2, r.right - 4, r.bottom - 4), 10) << id;
    }
    Shoot(editor, "composite_percentage_panel");
  });
  ClickTextPanelControl(editor, kTextInputOk);
  editor.Run();
  editor.Command(230);
  editor.Run();
  const win::HWND window = editor.State().panels[PanelKind::Extraction];
  ASSERT_NE(window, 0);
  Shoot(editor, "extraction_window");
}

TEST(ComposeScreenshots, AMovedRegionDuringItsDrag) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  OpenSample(editor);
  SelectRegion(editor, 200, 20, 90, 70);
  editor.Command(210);
  editor.Run();
  const win::HWND display = editor.State().displayWindow;
  editor.Press(display, {1, 1});
  editor.Then([&] {
    const win::POINT p = editor.ScreenOfClient(display, {120, 60});
    editor.Session().InjectMouseMove(p.x, p.y);
  });
  Rgb uncovered;
  editor.Then([&] {
    // (280, 25) lies in the region's old place, x 200 to 289 and y 20 to 89, but outside the
    // dragged region, whose corner is now at (120, 60) and which ends at x 209.
    const win::POINT p = editor.ScreenOfClient(display, {280, 25});
    uncovered = ScreenPixel(editor.Session(), p.x, p.y);
    Shoot(editor, "region_move_drag");
  });
  // The button is released only after the shot, which therefore shows the region in mid-drag.
  editor.Release(display, {120, 60});
  editor.Run();
  // Where the region was, the light grey it left shows once uncovered.
  EXPECT_EQ(uncovered, (Rgb{192, 192, 192}));
}

}  // namespace
}  // namespace kavora::testing
