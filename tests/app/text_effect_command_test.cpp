// The text commands 410-480 through the editor: the text panel and the font
// dialog answered through their windows, the colours each mode leaves under
// the glyphs, the reliefs' darkened strokes, the untouched outer frame, a
// selection reaching past the image, undo, and the refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "editor/editor_state.h"
#include "ops/composite/combine_text_region.h"
#include "effects/composite_text_block.h"
#include "effects/render_text_block.h"
#include "effects/text_effect_command.h"
#include "image/memory_guard.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"
#include "tests/app/text_block_pixels.h"
#include "tests/app/text_command_driver.h"

namespace kavora::testing {
namespace {

// The text block the command drew, drawn again with the font record the
// command left and the selection it started from.
ImageBlock RedrawBlock(EditorHarness& editor, int t, const std::string& text, const SelectionRect& s) {
  // TextCommandFont holds what the last command left behind, so this helper must run after that
  // command and before another one changes the record. The renderer is handed a local copy.
  win::LOGFONT font = TextCommandFont();
  const TextCommandSettings& settings = *TextSettingsOf(t);
  // A mode set to kWeightFromFontDialog is drawn with the weight found in the record; any other
  // mode brings its own weight, whatever style row was clicked.
  const int weight = settings.weight == kWeightFromFontDialog ? font.lfWeight : settings.weight;
  const TextStyle style = MakeTextStyle(text, s.width, s.height, weight, settings.colour);
  // The caller gets a block it has to release: DrawnBlock does so through TakeTextBlock,
  // ExpectedPixels with GmemFree.
  return RenderTextBlock(editor.State().displayWindow, text, style, font);
}

// The glyph mask in block coordinates, so image pixel (x, y) is looked up at (x - s.x, y - s.y).
// The block is already freed on return and the caller has nothing to release.
TextBlockPixels DrawnBlock(EditorHarness& editor, int t, const std::string& text, const SelectionRect& s) {
  return TakeTextBlock(RedrawBlock(editor, t, text, s));
}

// The original image combined with the redrawn block as the command should
// have done it, over the selection clipped to the image.
std::vector<Rgb> ExpectedPixels(EditorHarness& editor, ImageBlock original, int t, const std::string& text,
                                const SelectionRect& s, int clippedWidth, int clippedHeight) {
  // The combination writes into its image, so it works on a duplicate and the caller can still
  // compare against the original.
  const ImageBlock expected = DuplicateImage(original);
  const ImageBlock block = RedrawBlock(editor, t, text, s);
  // The block was drawn for the full selection, but only the clipped size is combined. That size
  // is given on the block's side; the image's side carries just the position.
  CombineTextBlock(ImageRegion{expected, s.x, s.y, 0, 0},
                   ImageRegion{block, 0, 0, static_cast<std::int16_t>(clippedWidth),
                               static_cast<std::int16_t>(clippedHeight)},
                   t, TextSettingsOf(t)->p);
  // The pixels are copied out before the image they come from is freed.
  std::vector<Rgb> pixels = PixelsOf(expected);
  GmemFree(block);
  GmemFree(expected);
  return pixels;
}

// GoogleTest builds a new fixture for each test, so tests start with separate harnesses. The cases
// looped over inside one test share the editor, which is why they open a new image or select
// again.
class TextCommandTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an editor
  // that did not start.
  void SetUp() override { ASSERT_EQ(editor_.Start(), 1); }

  EditorState& State() { return editor_.State(); }
  // A w x h image of one colour (or the pattern) with the selection dragged.
  void Open(int width, int height, const std::function<Rgb(int, int)>& colour, int x, int y, int sw, int sh) {
    LoadImageOf(editor_, width, height, colour);
    SelectRegion(editor_, x, y, sw, sh);
    ASSERT_TRUE(State().selection.active);
  }

  EditorHarness editor_;
};

// Uses plain images so that each combined pixel has one exact expected colour. The mask comes from
// drawing the block again, and every pixel of the image is checked, inside and outside the
// selection.
TEST_F(TextCommandTest, ModesOneToFourUnderTheGlyphsAndNothingElseChanges) {
  // Mode 4 leaves 70 percent of the image: 200, 100, 50 become 140, 70, 35. It is also the mode
  // whose weight follows the dialog here, bold after OK and 0 after cancel, while modes 1 to 3 end
  // with the same weight whatever was clicked.
  const struct {
    int t;
    Rgb image;
    Rgb underGlyph;
    FontAnswer font;
    int weight;  // of the font record afterwards
  } cases[] = {
      {1, {255, 255, 255}, {127, 191, 127}, {}, 200},
      {1, {255, 255, 255}, {127, 191, 127}, {2, 9, win::IDC_DIALOG_OK}, 200},  // 太字 and 赤 chosen: not used
      {2, {255, 255, 255}, {127, 127, 235}, {}, 800},
      {3, {255, 255, 255}, {255, 127, 127}, {}, 400},
      {4, {200, 100, 50}, {140, 70, 35}, {2, -1, win::IDC_DIALOG_OK}, win::FW_BOLD},
      {4, {200, 100, 50}, {140, 70, 35}, {-1, 3, win::IDC_DIALOG_CANCEL}, 0},  // cancel: the defaults
  };
  const std::string text = "凸凹";
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.t << " button " << c.font.button);
    Open(160, 80, Uniform(c.image), 10, 8, 120, 48);
    // Copied before the command runs, because the command may clip the selection it started from.
    const SelectionRect s = State().selection;
    ASSERT_EQ(RunTextCommand(editor_, c.t, text, c.font), 1);
    EXPECT_EQ(TextCommandFont().lfWeight, c.weight);
    EXPECT_STREQ(TextCommandFont().lfFaceName, "標準明朝");
    EXPECT_EQ(State().floatingRegion, 0);
    const TextBlockPixels block = DrawnBlock(editor_, c.t, text, s);
    int glyphs = 0;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 160; ++x) {
        const int i = y - s.y;
        const int j = x - s.x;
        // The outermost pixel line of the selection is never combined: with height 48, only rows 1
        // to 46 are. The range tests must stay in front of Glyph, which indexes without a bounds
        // check; for a selection at x 10, image column 0 would give j = -10.
        const bool combined = i >= 1 && i <= s.height - 2 && j >= 1 && j <= s.width - 2 && block.Glyph(j, i);
        glyphs += combined;
        ASSERT_EQ(PixelOf(State().currentImage, x, y), combined ? c.underGlyph : c.image) << x << "," << y;
      }
    }
    // Without this, an empty mask and an untouched image would pass the loop above.
    EXPECT_GT(glyphs, 200);
  }
}

// Sorts the selection's pixels into stroke interior, background and the zone between them. Only
// the first two have an exact expected colour; the zone between just has to show some relief.
TEST_F(TextCommandTest, ReliefsDarkenStrokeInteriorsAndKeepTheBackground) {
  const struct {
    int t;
    int percent;  // of the grey inside the strokes
  } cases[] = {{6, 75}, {7, 60}, {8, 100}};
  // A filled square has a wide interior, so many pixels are surrounded by glyph pixels on all
  // sides.
  const std::string text = "■";
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.t);
    Open(200, 100, Uniform({200, 200, 200}), 20, 10, 150, 70);
    const SelectionRect s = State().selection;
    ASSERT_EQ(RunTextCommand(editor_, c.t, text, {2, -1, win::IDC_DIALOG_OK}), 1);
    const TextBlockPixels block = DrawnBlock(editor_, c.t, text, s);
    ASSERT_FALSE(block.Glyph(0, 0));
    // Gives 150 for mode 6, 120 for mode 7 and 200 for mode 8. In mode 8 the interior therefore
    // equals the background, and only the edge check below can tell that anything was drawn.
    const int inside = 200 * c.percent / 100;
    int strokes = 0;
    int background = 0;
    bool edgesChanged = false;
    for (int i = 1; i <= s.height - 2; ++i) {
      for (int j = 1; j <= s.width - 2; ++j) {
        const Rgb p = PixelOf(State().currentImage, s.x + j, s.y + i);
        // Radius 2 asks for a 5 x 5 square of one kind. Uniform also fails where that square
        // leaves the block, so pixels at row or column 1 count as neither stroke nor background.
        if (block.Uniform(j, i, 2, true)) {
          ++strokes;
          ASSERT_EQ(p, (Rgb{inside, inside, inside})) << j << "," << i;
        } else if (block.Uniform(j, i, 2, false)) {
          ++background;
          ASSERT_EQ(p, (Rgb{200, 200, 200})) << j << "," << i;
        } else if (p != Rgb{inside, inside, inside} && p != Rgb{200, 200, 200}) {
          edgesChanged = true;
        }
      }
    }
    EXPECT_GT(strokes, 500);
    EXPECT_GT(background, 500);
    EXPECT_TRUE(edgesChanged);
  }
}

// Runs over a pattern instead of a plain colour, so a combination shifted by a pixel or reading
// the wrong place would show up.
TEST_F(TextCommandTest, EveryModeEqualsItsCombinationAndKeepsTheOuterFrame) {
  const std::string text = "文字A";
  for (int t = 1; t <= 8; ++t) {
    SCOPED_TRACE(::testing::Message() << "mode " << t);
    Open(140, 70, Pattern, 12, 9, 110, 50);
    const SelectionRect s = State().selection;
    // Taken before the command, since the expected result has to be built from the pixels it
    // started with.
    const ImageBlock original = DuplicateImage(State().currentImage);
    ASSERT_EQ(RunTextCommand(editor_, t, text), 1);
    const std::vector<Rgb> after = PixelsOf(State().currentImage);
    EXPECT_EQ(after, ExpectedPixels(editor_, original, t, text, s, s.width, s.height));
    // Rules out the case where neither the command nor the expected combination changed anything.
    EXPECT_NE(after, PixelsOf(original));
    for (int i = 0; i < s.height; ++i) {
      for (int j = 0; j < s.width; ++j) {
        // Skips the interior and leaves the four border lines of the selection, which must still
        // hold the pattern.
        if (i != 0 && j != 0 && i != s.height - 1 && j != s.width - 1) continue;
        ASSERT_EQ(PixelOf(State().currentImage, s.x + j, s.y + i), Pattern(s.x + j, s.y + i)) << j << "," << i;
      }
    }
    GmemFree(original);
  }
}

// The drag ends at (160, 110) on a 90 x 60 image. The drawn block keeps the full dragged size,
// while the combination and the selection left afterwards stop at the image edge: a selection
// starting at x 30 ends up 60 wide.
TEST_F(TextCommandTest, SelectionPastTheImageIsCombinedInsideAndClippedAfterwards) {
  LoadImageOf(editor_, 90, 60, Pattern);
  editor_.Drag(State().displayWindow, {30, 20}, {160, 110});
  editor_.Run();
  const SelectionRect s = State().selection;
  ASSERT_TRUE(s.active);
  ASSERT_GT(s.x + s.width, 90);
  ASSERT_GT(s.y + s.height, 60);
  const ImageBlock original = DuplicateImage(State().currentImage);
  ASSERT_EQ(RunTextCommand(editor_, 6, "凸"), 1);
  EXPECT_EQ(State().selection.x, s.x);
  EXPECT_EQ(State().selection.y, s.y);
  EXPECT_EQ(State().selection.width, 90 - s.x);
  EXPECT_EQ(State().selection.height, 60 - s.y);
  // The band size has to follow the clipped selection.
  EXPECT_EQ(State().bandSize.cx, 90 - s.x);
  EXPECT_EQ(State().bandSize.cy, 60 - s.y);
  // The text was drawn for the whole selection, combined only inside.
  EXPECT_EQ(PixelsOf(State().currentImage), ExpectedPixels(editor_, original, 6, "凸", s, 90 - s.x, 60 - s.y));
  EXPECT_NE(PixelsOf(State().currentImage), PixelsOf(original));
  GmemFree(original);
}

// Two changes are made but undo goes back past both: the text command leaves the snapshot taken
// for the inversion in place, so undo restores the original and not the inverted image.
TEST_F(TextCommandTest, ShownAtOnceAndUndoReturnsToTheLastSnapshot) {
  Open(120, 60, Pattern, 5, 5, 100, 50);
  const std::vector<Rgb> original = PixelsOf(State().currentImage);
  editor_.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "画像反転"});
  editor_.Run();
  const std::vector<Rgb> inverted = PixelsOf(State().currentImage);
  ASSERT_NE(inverted, original);
  ASSERT_EQ(RunTextCommand(editor_, 8, "強"), 1);
  const std::vector<Rgb> texted = PixelsOf(State().currentImage);
  ASSERT_NE(texted, inverted);
  EXPECT_EQ(PixelsOf(State().undoImage), original);
  int compared = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 120; ++x) {
      // Only pixels the text changed are compared with the screen, as only they prove that the
      // window was redrawn after the command.
      if (texted[static_cast<std::size_t>(y * 120 + x)] == inverted[static_cast<std::size_t>(y * 120 + x)]) continue;
      const win::POINT p = editor_.ScreenOfClient(State().displayWindow, {x, y});
      ASSERT_EQ(ScreenPixel(editor_.Session(), p.x, p.y), texted[static_cast<std::size_t>(y * 120 + x)]);
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
  editor_.Command(kCmdUndo);
  editor_.Run();
  EXPECT_EQ(PixelsOf(State().currentImage), original);
}

// The colour is read before any row is clicked, so it is the one the command preselected for its
// mode.
TEST_F(TextCommandTest, FontDialogIsOwnedByTheDisplayWindowWithTheCommandsColour) {
  const struct {
    int command;
    const char* colour;
  } cases[] = {{410, "緑"}, {420, "紺"}, {430, "茶"}, {440, "紫"},
               {450, "茶"}, {460, "茶"}, {470, "茶"}, {480, "指定色"}};
  Open(100, 50, Pattern, 5, 5, 80, 40);
  for (const auto& c : cases) {
    FontDialogSeen seen;
    editor_.Command(c.command);
    AnswerTextPanel(editor_, "a");
    AnswerFontDialog(editor_, {}, &seen);
    editor_.Run();
    ASSERT_TRUE(seen.shown) << c.command;
    EXPECT_EQ(seen.owner, State().displayWindow) << c.command;
    EXPECT_EQ(seen.colour, c.colour) << c.command;
    // Gives the next command a fresh selection. The image is not reloaded, so texts pile up on it,
    // which does not matter to a test that looks only at the dialog.
    SelectRegion(editor_, 5, 5, 80, 40);
  }
}

TEST_F(TextCommandTest, RefusalsLeaveTheImageAsItWas) {
  enum class Case {
    NoSelection,
    PanelCancelled,
    PanelEmpty,
    ClearedWhileAsking,
    BlockTooWide,
    BlockTooHigh,
    NoMemory
  };
  const Case cases[] = {Case::NoSelection,  Case::PanelCancelled, Case::PanelEmpty, Case::ClearedWhileAsking,
                        Case::BlockTooWide, Case::BlockTooHigh,   Case::NoMemory};
  for (const Case c : cases) {
    SCOPED_TRACE(static_cast<int>(c));
    Open(100, 50, Pattern, 5, 5, 80, 40);
    const std::vector<Rgb> before = PixelsOf(State().currentImage);
    // Starts at -1, so the 0 expected below can only come from the command itself.
    int result = -1;
    std::string caption;
    // This is only queued and nothing runs before Run. Direct changes to the selection in the
    // switch are thus in place when the command starts, while queued answers arrive after it has
    // opened its windows.
    editor_.Then([&] { result = TextEffectCommand(State().displayWindow, 6); });
    switch (c) {
      case Case::NoSelection: State().selection.active = false; break;
      case Case::PanelCancelled: AnswerTextPanel(editor_, "凸", kTextInputCancel); break;
      case Case::PanelEmpty: AnswerTextPanel(editor_, ""); break;
      case Case::ClearedWhileAsking:  // the menu's 選択解除 while the panel waits
        editor_.Then([&] { editor_.Command(kCmdClearSelection); });
        AnswerTextPanel(editor_, "凸");
        break;
      case Case::BlockTooWide:
      case Case::BlockTooHigh:
        if (c == Case::BlockTooWide) State().selection.width = kMaxImageWidth + 1;
        if (c == Case::BlockTooHigh) State().selection.height = kMaxImageHeight + 1;
        AnswerTextPanel(editor_, "凸");
        AnswerFontDialog(editor_, {});
        break;
      case Case::NoMemory:
        AnswerTextPanel(editor_, "凸");
        // The limit is set between the two answers, so both windows still open normally. The 1000
        // bytes left are too few for a block of 80 x 40 pixels.
        editor_.Then([&] { editor_.Heap().SetBudget(editor_.Heap().BytesInUse() + 1000); });
        AnswerFontDialog(editor_, {});
        // The caption has to be read while the message box is up; the next step closes it.
        editor_.Then([&] { caption = win::GetWindowText(editor_.FindTopWindow("#MessageBox")); });
        editor_.AnswerMessageBox();
        break;
    }
    editor_.Run();
    // Lifted again before the next case has to allocate its image.
    if (c == Case::NoMemory) editor_.Heap().SetBudget(std::numeric_limits<std::size_t>::max());
    EXPECT_EQ(caption, c == Case::NoMemory ? "画像処理メモリー" : "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FontDialog(), 0);
    EXPECT_EQ(State().panels[PanelKind::StringInput], 0);
    EXPECT_EQ(State().floatingRegion, 0);
    EXPECT_EQ(PixelsOf(State().currentImage), before);
  }
}

TEST_F(TextCommandTest, TheLogShowsAReleaseOnlyForBlocksThatExisted) {
  Open(100, 50, Pattern, 5, 5, 80, 40);
  // Startup and image loading have already logged lines; only those added from here on are
  // examined.
  const std::size_t before = editor_.LogLines().size();
  editor_.ChooseMenu({"機能４(ﾌｫﾝﾄ)", "凸合成"});
  AnswerTextPanel(editor_, "凸");
  AnswerFontDialog(editor_, {});
  editor_.Run();
  ASSERT_NE(PixelsOf(State().currentImage), PixelsOf(State().undoImage));
  const std::vector<std::string> lines = editor_.LogLines();
  int released = 0;
  for (std::size_t i = before; i < lines.size(); ++i) {
    if (!lines[i].starts_with("Global Mem Free")) continue;
    ++released;
    // Keeps the look at the previous line within this command's own output.
    ASSERT_GT(i, before);
    EXPECT_TRUE(lines[i - 1].starts_with("GmemFree Handle")) << "line " << i << " after " << lines[i - 1];
  }
  // At least the text block itself was released.
  EXPECT_GE(released, 1);
}

// Takes away one requirement at a time: first a floating region without an image, then an image
// without a floating region.
TEST_F(TextCommandTest, CompositeNeedsAnImageAndAFloatingRegion) {
  ASSERT_EQ(State().currentImage, 0);
  State().floatingRegion = CreateImage(20, 10);
  EXPECT_EQ(CompositeTextBlock(6, 75), 0);
  // A refusal leaves the region with its owner, so the test has to free it and zero the handle
  // before the second half.
  EXPECT_NE(State().floatingRegion, 0);
  GmemFree(State().floatingRegion);
  State().floatingRegion = 0;

  Open(60, 40, Pattern, 5, 5, 40, 20);
  const SelectionRect s = State().selection;
  const std::vector<Rgb> before = PixelsOf(State().currentImage);
  EXPECT_EQ(CompositeTextBlock(6, 75), 0);
  EXPECT_EQ(PixelsOf(State().currentImage), before);
  EXPECT_EQ(State().selection.width, s.width);
  EXPECT_EQ(State().selection.height, s.height);
}

}  // namespace
}  // namespace kavora::testing
