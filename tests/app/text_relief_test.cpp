// The three text menu commands on the sample picture with Japanese text:
// the raised reliefs are light on the upper-left and dark on the
// lower-right side of each stroke, the sunken one the other way round.
// With $KAVORA_SCREENSHOT_DIR set, a PNG of the screen after each command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "effects/render_text_block.h"
#include "effects/text_effect_command.h"
#include "resources/sample_image.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"
#include "tests/app/text_block_pixels.h"
#include "tests/app/text_command_driver.h"

namespace kavora::testing {
namespace {

int Brightness(const Rgb& p) { return 30 * p.r + 59 * p.g + 11 * p.b; }

TEST(TextRelief, RaisedAndSunkenReliefsOnThePicture) {
  const struct {
    const char* item;
    int t;
    bool raised;
    const char* screenshot;
  } cases[] = {{"凸合成", 6, true, "text_raised.png"},
               {"凹合成", 7, false, "text_sunken.png"},
               {"凸合成(強)", 8, true, "text_raised_strong.png"}};
  const std::string text = "浮彫り";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    const std::string path = (editor.Folder() / "sample.bmp").string();
    ASSERT_EQ(WriteSampleImage(path), 1);
    editor.ChooseMenu({"ファイル", "画像読込(BMP)"});
    editor.AnswerFileDialog(path);
    editor.Run();
    EditorState& state = editor.State();
    SelectRegion(editor, 20, 60, 280, 120);
    const SelectionRect s = state.selection;
    const std::vector<Rgb> before = PixelsOf(state.currentImage);

    editor.ChooseMenu({"機能４(ﾌｫﾝﾄ)", c.item});
    AnswerTextPanel(editor, text);
    AnswerFontDialog(editor, {});
    editor.Run();
    if (const char* dir = std::getenv("KAVORA_SCREENSHOT_DIR")) {
      EXPECT_TRUE(editor.Session().WriteScreenshot(std::string(dir) + "/" + c.screenshot));
    }

    // The glyph mask of the block the command drew.
    win::LOGFONT font = TextCommandFont();
    const TextCommandSettings& settings = *TextSettingsOf(c.t);
    const TextBlockPixels mask = TakeTextBlock(RenderTextBlock(
        state.displayWindow, text, MakeTextStyle(text, s.width, s.height, font.lfWeight, settings.colour), font));
    auto glyph = [&mask](int j, int i) { return mask.Glyph(j, i); };
    // Mean brightness change on each side of the strokes.
    long upperLeft = 0, lowerRight = 0, upperLeftCount = 0, lowerRightCount = 0;
    for (int i = 2; i < s.height - 2; ++i) {
      for (int j = 2; j < s.width - 2; ++j) {
        const std::size_t at = static_cast<std::size_t>((s.y + i) * kSampleWidth + s.x + j);
        const int change = Brightness(PixelOf(state.currentImage, s.x + j, s.y + i)) - Brightness(before[at]);
        if (glyph(j + 1, i + 1) && !glyph(j - 1, i - 1)) {
          upperLeft += change;
          ++upperLeftCount;
        } else if (glyph(j - 1, i - 1) && !glyph(j + 1, i + 1)) {
          lowerRight += change;
          ++lowerRightCount;
        }
      }
    }
    ASSERT_GT(upperLeftCount, 100);
    ASSERT_GT(lowerRightCount, 100);
    const long lightSide = upperLeft / upperLeftCount - lowerRight / lowerRightCount;  // x 100
    if (c.raised) {
      EXPECT_GT(lightSide, 20 * 100);
    } else {
      EXPECT_LT(lightSide, -20 * 100);
    }
  }
}

}  // namespace
}  // namespace kavora::testing
