// The composite and gradient commands through the menu: the file chooser,
// the percentage typed into the text input panel, which pixels change, and
// what stays (no undo snapshot and no refresh notice for the composites;
// a snapshot for the gradients).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "editor/editor_state.h"
#include "platform/dialogs/file_dialog.h"
#include "tests/app/compose_driver.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

// Drives the composite and gradient commands through an editor harness and compares the resulting
// pixels with values computed here. A test loads a picture, selects a region, writes the second
// image to the editor's folder, queues the menu choice and the dialog answers, and then calls Run,
// which plays them. Picture and undo pixels have to be copied before the command is queued,
// because they are the reference for what may change. Second and Ramp give the expected source
// colours, and ExpectImage applies a blending rule to them over the changed area.
const std::string kCompositeMenu = "機能３(合成)";

// The second image of the composites.
Rgb Second(int x, int y) { return {(x * 11 + 200) % 256, (y * 13 + 7) % 256, (x + y) * 9 % 256}; }

// Expects every pixel: inside the changed area (x0, y0, w, h) pixel rule
// of the original and the second image's pixel, elsewhere the original.
void ExpectImage(ImageBlock image, const std::vector<Rgb>& original, int width, win::RECT area,
                 const std::function<Rgb(Rgb, Rgb)>& rule) {
  // The loop runs over the current image's size while original is indexed by the row width passed
  // in, so both must describe a picture of the same dimensions.
  const win::SIZE size = ImageSizeOf(image);
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      const Rgb before = original[static_cast<std::size_t>(y * width + x)];
      // The rectangle's right and bottom hold a width and a height, not edges. With {10, 12, 20,
      // 16} the changed pixels are x 10 to 29 and y 12 to 27.
      const bool inside = x >= area.left && x < area.left + area.right && y >= area.top && y < area.top + area.bottom;
      // The second image is read relative to the area's corner: its pixel (0, 0) lands on the top
      // left pixel of the selection, wherever that lies in the picture.
      const Rgb expected = inside ? rule(before, Second(x - area.left, y - area.top)) : before;
      // A failed ASSERT leaves this helper at the first wrong pixel, which keeps a broken blend
      // from printing thousands of lines. The calling test still goes on.
      ASSERT_EQ(PixelOf(image, x, y), expected) << x << "," << y;
    }
  }
}

// One typed percentage and the value the command is expected to make of it. The two are kept apart
// because the text need not be a clean number: "30%" counts as 30 and "abc" as 0.
struct BlendCase {
  // Becomes part of the test's name, so it must be unique among the cases and made of letters and
  // digits only.
  const char* name;
  const char* text;  // typed as the percentage
  int secondWidth;
  int secondHeight;
  int percent;  // -1: the command does nothing
};

// Carries the parameter only. The instantiated cases run as the suite Cases/CompositeOne, so the
// plain tests below that are also named CompositeOne form a suite of their own without this
// fixture.
class CompositeOne : public ::testing::TestWithParam<BlendCase> {};

TEST_P(CompositeOne, BlendsTheSecondImageByThePercentage) {
  const BlendCase c = GetParam();
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 60, 50);
  EditorState& state = editor.State();
  SelectRegion(editor, 10, 12, 20, 16);
  const std::filesystem::path second = editor.Folder() / "second.bmp";
  WriteTestBmp(second, c.secondWidth, c.secondHeight, Second);
  const std::vector<Rgb> original = PixelsOf(state.currentImage);
  const std::vector<Rgb> undo = PixelsOf(state.undoImage);
  // Created after loading and selecting, so that it records only what happens from the composite
  // command on.
  NoticeRecorder notices(editor, {0, 0});

  editor.ChooseMenu({kCompositeMenu, "画像合成１"});
  editor.AnswerFileDialog(second.string());
  // Runs between the chooser's answer and the typing, the moment at which the panel is open.
  // Placed after AnswerTextPanel it would look for a panel that has already been answered.
  editor.Then([&] {
    const win::HWND panel = state.panels[PanelKind::StringInput];
    ASSERT_NE(panel, 0);
    EXPECT_EQ(win::GetWindowText(panel), "合成度合（0% ～ 100%）");
    win::RECT r;
    win::GetWindowRect(panel, &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
  });
  AnswerTextPanel(editor, c.text);
  editor.Run();

  const int p = c.percent;
  // The changed area is the selection cut down to the second image: 8 x 6 pixels for the small
  // image, 20 x 16 for the 30 x 30 one. A refused percentage gives width 0, so every pixel is
  // compared with the original.
  const win::RECT area{10, 12, p < 0 ? 0 : std::min(20, c.secondWidth), std::min(16, c.secondHeight)};
  ExpectImage(state.currentImage, original, 60, area, [p](Rgb d, Rgb s) {
    // Each product is divided on its own, which can lose one step of brightness: two values of 255
    // at 50 give 127 + 127 = 254, where a single division of the sum would give 255. At 0 the rule
    // yields the original and at 100 the second image.
    return Rgb{s.r * p / 100 + d.r * (100 - p) / 100, s.g * p / 100 + d.g * (100 - p) / 100,
               s.b * p / 100 + d.b * (100 - p) / 100};
  });
  EXPECT_EQ(PixelsOf(state.undoImage), undo);
  EXPECT_TRUE(notices.Commands().empty());
  EXPECT_TRUE(state.selection.active);
  EXPECT_EQ(state.selection.x, 10);
  EXPECT_EQ(state.selection.width, 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompositeOne,
                         ::testing::Values(BlendCase{"ZeroKeepsTheSelection", "0", 30, 30, 0},
                                           BlendCase{"HundredCopiesTheSecondImage", "100", 30, 30, 100},
                                           BlendCase{"HalfDividesEachTermAlone", "50", 30, 30, 50},
                                           BlendCase{"SmallerSecondImageChangesItsOwnSize", "50", 8, 6, 50},
                                           BlendCase{"ReadingStopsAtThePercentSign", "30%", 30, 30, 30},
                                           BlendCase{"JunkReadsAsZero", "abc", 30, 30, 0},
                                           BlendCase{"AboveHundredDoesNothing", "101", 30, 30, -1},
                                           BlendCase{"NegativeDoesNothing", "-1", 30, 30, -1}),
                         [](const ::testing::TestParamInfo<BlendCase>& test) { return std::string(test.param.name); });

TEST(CompositeOne, HalfOfTwoHundredFiftyFiveAndZeroIsOneHundredTwentySeven) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadImageOf(editor, 10, 10, Uniform({255, 0, 255}));
  SelectRegion(editor, 0, 0, 10, 10);
  const std::filesystem::path second = editor.Folder() / "second.bmp";
  WriteTestBmp(second, 10, 10, [](int, int) { return Rgb{0, 255, 0}; });
  editor.ChooseMenu({kCompositeMenu, "画像合成１"});
  editor.AnswerFileDialog(second.string());
  AnswerTextPanel(editor, "50");
  editor.Run();
  // Red and blue come from the picture and green from the second image, so truncation is checked
  // on both terms: 255 * 50 / 100 = 127, plus 0 from the other side.
  EXPECT_EQ(PixelOf(editor.State().currentImage, 4, 4), (Rgb{127, 127, 127}));
}

TEST(CompositeOne, CancelledChooserOrPanelAndAnUnreadableFileChangeNothing) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 30, 20);
  EditorState& state = editor.State();
  SelectRegion(editor, 2, 2, 10, 10);
  const std::filesystem::path second = editor.Folder() / "second.bmp";
  WriteTestBmp(second, 30, 30, Second);
  const std::filesystem::path junk = editor.Folder() / "junk.bmp";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // chooser names the file.
  std::ofstream(junk) << "not a bitmap";
  const std::vector<Rgb> original = PixelsOf(state.currentImage);
  // Each entry only queues its answers, so it must be called after ChooseMenu and before Run.
  const std::vector<std::function<void()>> answers = {
      [&] { editor.CancelFileDialog(); },
      [&] {
        editor.AnswerFileDialog(second.string());
        AnswerTextPanel(editor, "50", kTextInputCancel);
      },
      [&] {
        editor.AnswerFileDialog(second.string());
        AnswerTextPanel(editor, "");
      },
      [&] {
        editor.AnswerFileDialog(junk.string());
        AnswerTextPanel(editor, "50");
      },
  };
  // One editor goes through all the rounds against a single copy of the pixels, so a change or a
  // panel left by one round would also show up in the next.
  for (std::size_t i = 0; i < answers.size(); ++i) {
    editor.ChooseMenu({kCompositeMenu, "画像合成１"});
    answers[i]();
    editor.Run();
    EXPECT_EQ(PixelsOf(state.currentImage), original) << i;
    EXPECT_EQ(state.panels[PanelKind::StringInput], 0) << i;
  }
}

TEST(CompositeTwo, AveragesAndRoundsDown) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadImageOf(editor, 12, 12, Uniform({255, 3, 0}));
  EditorState& state = editor.State();
  SelectRegion(editor, 2, 2, 8, 8);
  const std::filesystem::path second = editor.Folder() / "second.bmp";
  WriteTestBmp(second, 20, 20, [](int, int) { return Rgb{0, 4, 255}; });
  NoticeRecorder notices(editor, {0, 0});
  editor.ChooseMenu({kCompositeMenu, "画像合成２"});
  editor.AnswerFileDialog(second.string());
  editor.Run();
  // The channels average to (255 + 0) / 2 = 127, (3 + 4) / 2 = 3 and (0 + 255) / 2 = 127. The two
  // pixels are opposite corners of the selection, which spans 2 to 9 both ways.
  EXPECT_EQ(PixelOf(state.currentImage, 2, 2), (Rgb{127, 3, 127}));
  EXPECT_EQ(PixelOf(state.currentImage, 9, 9), (Rgb{127, 3, 127}));
  // One pixel right of the selection, and below that one pixel left of it. The second image is 20
  // pixels wide, so it is the selection that stops the change here.
  EXPECT_EQ(PixelOf(state.currentImage, 10, 9), (Rgb{255, 3, 0}));
  EXPECT_EQ(PixelOf(state.currentImage, 1, 2), (Rgb{255, 3, 0}));
  EXPECT_TRUE(notices.Commands().empty());
}

// A uniform mask is flat grey 128 after the relief wherever every tap of
// the kernel lies inside the mask image, so only the selection's first
// row and column (whose taps reach left of and above the mask) change.
TEST(MaskComposites, AUniformMaskChangesOnlyWhereTheKernelLeavesTheMask) {
  for (const char* item : {"合成(ｼｬｰﾌﾟ)", "合成(ｿﾌﾄ)"}) {
    // A new editor for each item, so the second command does not start from the picture the first
    // one altered.
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    const Rgb colour{100, 150, 200};
    LoadImageOf(editor, 40, 40, Uniform(colour));
    EditorState& state = editor.State();
    SelectRegion(editor, 5, 6, 20, 20);
    const std::filesystem::path mask = editor.Folder() / "mask.bmp";
    WriteTestBmp(mask, 30, 30, [](int, int) { return Rgb{90, 90, 90}; });
    editor.ChooseMenu({kCompositeMenu, item});
    editor.AnswerFileDialog(mask.string());
    editor.Run();
    // The selection covers x 5 to 24 and y 6 to 25; leaving out its first column and row gives the
    // ranges 6 to 24 and 7 to 25 of these loops.
    for (int y = 7; y < 26; ++y) {
      for (int x = 6; x < 25; ++x) ASSERT_EQ(PixelOf(state.currentImage, x, y), colour) << item << x << "," << y;
    }
    // The selection's corner pixel, where the taps leave the mask both to the left and above. The
    // next two checks lie just outside the selection, at its left and past its lower right corner.
    EXPECT_NE(PixelOf(state.currentImage, 5, 6), colour) << item;
    EXPECT_EQ(PixelOf(state.currentImage, 4, 6), colour) << item;
    EXPECT_EQ(PixelOf(state.currentImage, 25, 26), colour) << item;
  }
}

TEST(Composites, NothingHappensWithoutASelection) {
  for (const char* item : {"画像合成１", "画像合成２", "合成(ｼｬｰﾌﾟ)", "合成(ｿﾌﾄ)", "グラデ１"}) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadPattern(editor, 20, 20);
    const std::vector<Rgb> original = PixelsOf(editor.State().currentImage);
    editor.ChooseMenu({kCompositeMenu, item});
    editor.Run();
    // No answer is queued for a chooser, so one that had opened would still be found here after
    // Run.
    EXPECT_EQ(win::FindWindow(win::kFileDialogClass, nullptr), 0) << item;
    EXPECT_EQ(PixelsOf(editor.State().currentImage), original) << item;
  }
}

// The colour of ramp g at column j, row i of the selection.
Rgb Ramp(int g, int j, int i) {
  // Wraps the offset as the gradients do: column 255 gives 255 and column 256 starts again at 0.
  j %= 256;
  i %= 256;
  if (g == 1) return {j, i, i};
  if (g == 2) return {i, j, j};
  return {i, i, j};
}

struct CornerCase {
  const char* item;
  Rgb topLeft, topRight, bottomLeft, bottomRight;
};

// A side of 256 is the smallest that reaches both 0 and 255 on each axis without a restart, so the
// four corners show which channel follows the column and which the row.
TEST(Gradients, CornersOfA256SquareSelection) {
  const CornerCase cases[] = {
      {"グラデ１", {0, 0, 0}, {255, 0, 0}, {0, 255, 255}, {255, 255, 255}},
      {"グラデ２", {0, 0, 0}, {0, 255, 255}, {255, 0, 0}, {255, 255, 255}},
      {"グラデ３", {0, 0, 0}, {0, 0, 255}, {255, 255, 0}, {255, 255, 255}},
  };
  for (const CornerCase& c : cases) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    // Leaves room around the selection, which covers x 3 to 258 and y 4 to 259, so that there are
    // pixels outside it to check.
    LoadPattern(editor, 270, 264);
    EditorState& state = editor.State();
    SelectRegion(editor, 3, 4, 256, 256);
    const std::vector<Rgb> original = PixelsOf(state.currentImage);
    NoticeRecorder notices(editor, {0, 0});
    editor.ChooseMenu({kCompositeMenu, c.item});
    editor.Run();
    EXPECT_EQ(PixelOf(state.currentImage, 3, 4), c.topLeft) << c.item;
    EXPECT_EQ(PixelOf(state.currentImage, 258, 4), c.topRight) << c.item;
    EXPECT_EQ(PixelOf(state.currentImage, 3, 259), c.bottomLeft) << c.item;
    EXPECT_EQ(PixelOf(state.currentImage, 258, 259), c.bottomRight) << c.item;
    EXPECT_EQ(PixelOf(state.currentImage, 2, 4), Pattern(2, 4)) << c.item;
    EXPECT_EQ(PixelOf(state.currentImage, 259, 260), Pattern(259, 260)) << c.item;
    // The snapshot must hold the picture from before the gradient, which is what the undo command
    // brings back.
    EXPECT_EQ(PixelsOf(state.undoImage), original) << c.item;
    EXPECT_TRUE(notices.Commands().empty()) << c.item;
    EXPECT_TRUE(state.selection.active) << c.item;
    EXPECT_EQ(state.selection.width, 256) << c.item;
  }
}

TEST(Gradients, RestartEvery256PixelsAndSkipWhatLiesPastTheImage) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 320, 40);
  EditorState& state = editor.State();
  // Wider than what is left of the image right of x = 10, and lower.
  state.selection = {10, 5, 330, 60, true};
  editor.ChooseMenu({kCompositeMenu, "グラデ２"});
  editor.Run();
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Only the left and top edges are tested, because the selection runs past the image on the
      // other two: 10 + 330 = 340 against 320, and 5 + 60 = 65 against 40.
      const Rgb expected = (x >= 10 && y >= 5) ? Ramp(2, x - 10, y - 5) : Pattern(x, y);
      ASSERT_EQ(PixelOf(state.currentImage, x, y), expected) << x << "," << y;
    }
  }
  // Column 266 is 256 pixels into the selection, so the column ramp is back at 0, while row 6 is
  // one row down: {1, 0, 0}.
  EXPECT_EQ(PixelOf(state.currentImage, 266, 6), (Rgb{1, 0, 0}));
}

TEST(Gradients, UndoRestoresThePixelsUnderTheSelection) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 50, 40);
  EditorState& state = editor.State();
  SelectRegion(editor, 5, 5, 30, 20);
  const std::vector<Rgb> original = PixelsOf(state.currentImage);
  editor.ChooseMenu({kCompositeMenu, "グラデ３"});
  editor.Run();
  // Makes sure the gradient did change something; otherwise the comparison after the undo would
  // hold even if neither command worked.
  ASSERT_NE(PixelsOf(state.currentImage), original);
  editor.ChooseMenu({"編集", "取り消し"});
  editor.Run();
  EXPECT_EQ(PixelsOf(state.currentImage), original);
}

}  // namespace
}  // namespace kavora::testing
