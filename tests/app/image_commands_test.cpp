// The in-place image commands through the menu (and, for the dither, as a
// command number from outside): which pixels change, the undo image, and
// the refresh notices with what the screen showed when they came.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "image/memory_guard.h"
#include "ops/apply_filter.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

// Runs image commands on small pictures with known pixels and checks the current image, the undo
// image and the notices sent. Input comes through the menu, as mouse drags for selections, or as a
// bare command number, and Run() works it off before results are read. A NoticeRecorder made ahead
// of a command keeps each notice with the colour of one screen point, which tells whether the
// repaint came before or after it. Each test builds its own editor, and so its own heap and
// session.
const std::vector<std::string> kFilterMenu{"機能１(ﾌｨﾙﾀ－)"};

// Puts the menu bar item in front of the given items, since ChooseMenu() expects the whole path
// from the bar down.
std::vector<std::string> MenuPath(std::vector<std::string> tail) {
  std::vector<std::string> path = kFilterMenu;
  path.insert(path.end(), tail.begin(), tail.end());
  return path;
}

TEST(PointCommands, InvertTwiceRestoresAndMirrorsSendNoNotice) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 23, 17);
  EditorState& state = editor.State();
  const std::vector<Rgb> original = PixelsOf(state.currentImage);
  NoticeRecorder notices(editor, ScreenOfImage(editor, 4, 3));

  editor.ChooseMenu(MenuPath({"画像反転"}));
  editor.Run();
  EXPECT_EQ(PixelOf(state.currentImage, 4, 3), (Rgb{255 - Pattern(4, 3).r, 255 - Pattern(4, 3).g, 255 - Pattern(4, 3).b}));
  EXPECT_EQ(PixelsOf(state.undoImage), original);
  EXPECT_EQ(notices.Commands(), kOneNotice);
  editor.ChooseMenu(MenuPath({"画像反転"}));
  editor.Run();
  EXPECT_EQ(PixelsOf(state.currentImage), original);

  // Drops the notices of the two inversions, so that the empty check after the mirrors counts only
  // theirs.
  notices.Notices().clear();
  // The mirrors add up. In the 23 x 17 picture the first swaps rows, bringing (0, 16) to the
  // origin; the second then swaps columns, bringing (22, 16) there.
  const struct {
    const char* item;
    Rgb at00;  // pixel (0, 0) afterwards
  } mirrors[] = {{"鏡像(x)", Pattern(0, 16)}, {"鏡像(y)", Pattern(22, 16)}};
  for (const auto& m : mirrors) {
    editor.ChooseMenu(MenuPath({m.item}));
    editor.Run();
    EXPECT_EQ(PixelOf(state.currentImage, 0, 0), m.at00) << m.item;
  }
  EXPECT_TRUE(notices.Commands().empty());

  editor.ChooseMenu(MenuPath({"グレー"}));
  editor.Run();
  EXPECT_EQ(notices.Commands(), kOneNotice);
  // Both mirrors are still in effect, so the grey at the origin is computed from the pattern's
  // opposite corner.
  const Rgb p = Pattern(22, 16);
  const int y = (30 * p.r + 59 * p.g + 11 * p.b) / 100;
  EXPECT_EQ(PixelOf(state.currentImage, 0, 0), (Rgb{y, y, y}));
}

TEST(PointCommands, MirrorsExchangeOnlyPairsInsideTheImageAboutTheSelectionsMiddle) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 10, 6);
  EditorState& state = editor.State();
  // Columns 2..13 as drawn: only the pairs 6-9 and 7-8 lie inside.
  editor.Drag(state.displayWindow, {2, 1}, {14, 5});
  editor.Run();
  // The drag's end point is exclusive: 14 - 2 = 12 columns, and rows 1 to 4.
  ASSERT_EQ(state.selection.x, 2);
  ASSERT_EQ(state.selection.width, 12);
  editor.ChooseMenu(MenuPath({"鏡像(y)"}));
  editor.Run();
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      // The selection's first and last columns add up to 2 + 13 = 15, so column x trades with 15 -
      // x. Column 5 would need column 10, which a picture ten wide does not have, and stays as it
      // is.
      const bool swapped = y >= 1 && y <= 4 && x >= 6;
      EXPECT_EQ(PixelOf(state.currentImage, x, y), Pattern(swapped ? 15 - x : x, y)) << x << "," << y;
    }
  }
}

TEST(PointCommands, AOneRowMirrorChangesNothingButReplacesTheSnapshot) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 10, 6);
  EditorState& state = editor.State();
  InvertThroughMenu(editor);
  const std::vector<Rgb> inverted = PixelsOf(state.currentImage);
  editor.Drag(state.displayWindow, {0, 2}, {8, 3});
  editor.Run();
  ASSERT_EQ(state.selection.height, 1);
  editor.ChooseMenu(MenuPath({"鏡像(x)"}));
  editor.Run();
  EXPECT_EQ(PixelsOf(state.currentImage), inverted);
  // Before the mirror the undo image held the picture from before the inversion. Finding the
  // inverted one here proves that a snapshot was taken although no pixel moved.
  EXPECT_EQ(PixelsOf(state.undoImage), inverted);
}

TEST(PointCommands, GrayOfWhiteAndThePrimaries) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const Rgb colours[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  LoadImageOf(editor, 4, 1, [&colours](int x, int) { return colours[x]; });
  editor.ChooseMenu(MenuPath({"グレー"}));
  editor.Run();
  // The weights 30, 59 and 11 over 100 with the fraction cut off: red 7650 / 100 = 76, green 15045
  // / 100 = 150, blue 2805 / 100 = 28. White gives exactly 255 because the weights add up to 100.
  const int grey[] = {255, 76, 150, 28};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(PixelOf(editor.State().currentImage, x, 0), (Rgb{grey[x], grey[x], grey[x]})) << x;
  }
}

TEST(FilterCommands, EdgeFilterOnASelectionReachingPastTheImage) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadImageOf(editor, 20, 16, Uniform({100, 100, 100}));
  EditorState& state = editor.State();
  // A band dragged from (5, 5) out past the window's right and bottom edges.
  editor.Drag(state.displayWindow, {5, 5}, {40, 30});
  editor.Run();
  ASSERT_TRUE(state.selection.active);
  // The border cases below depend on the selection really running past column 19 and row 15, so
  // this is checked first.
  ASSERT_GT(state.selection.x + state.selection.width, 20);
  ASSERT_GT(state.selection.y + state.selection.height, 16);
  NoticeRecorder notices(editor, ScreenOfImage(editor, 10, 10));

  editor.ChooseMenu(MenuPath({"フィルター", "輪郭（エッジ）"}));
  editor.Run();
  // Inside: 0; on the image's right and bottom borders and their corner a
  // missing tap is compensated and the sum clamps to 255; outside the
  // selection nothing changes.
  const struct {
    // The points (4, 10) and (10, 4) lie one pixel left of and above the selection's corner at (5,
    // 5), so they catch a region that starts too early.
    int x;
    int y;
    int value;
  } cases[] = {{10, 10, 0}, {5, 5, 0}, {19, 10, 255}, {10, 15, 255}, {19, 15, 255},
               {4, 10, 100}, {10, 4, 100}, {0, 0, 100}, {19, 0, 100}, {0, 15, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(PixelOf(state.currentImage, c.x, c.y), (Rgb{c.value, c.value, c.value})) << c.x << "," << c.y;
  }
  EXPECT_EQ(PixelsOf(state.undoImage), std::vector<Rgb>(20 * 16, Rgb{100, 100, 100}));
  // Repainted before the notice: the screen already shows the result.
  ASSERT_EQ(notices.Commands(), kOneNotice);
  EXPECT_EQ(notices.Notices()[0].screen, (Rgb{0, 0, 0}));
  EXPECT_TRUE(state.selection.active);
}

TEST(FilterCommands, EachMenuItemAppliesItsFixedRecordToTheWholeImage) {
  const char* items[] = {"ぼかし", "シャープ", "ソフト", "輪郭強調", "輪郭（エッジ）", "エンボス", "最適（自然）化"};
  for (int number = 1; number <= 7; ++number) {
    // A new editor for each item, so every filter starts from the plain pattern and not from the
    // previous filter's result.
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadPattern(editor, 13, 9);
    EditorState& state = editor.State();
    // The same record applied to a copy of the picture.
    const ImageBlock reference = DuplicateImage(state.currentImage);
    ASSERT_NE(reference, 0);
    // Filter numbers count from 1 in menu order, hence items[number - 1] below. The region spans
    // the whole 13 x 9 picture, as the menu command does without a selection.
    ASSERT_EQ(ApplyFixedFilter(ImageRegion{reference, 0, 0, 13, 9}, number), 1);
    editor.ChooseMenu(MenuPath({"フィルター", items[number - 1]}));
    editor.Run();
    EXPECT_EQ(PixelsOf(state.currentImage), PixelsOf(reference)) << items[number - 1];
    // Guards against a filter that does nothing, which would pass the comparison with the
    // reference as well.
    EXPECT_NE(PixelsOf(state.currentImage), PixelsOf(state.undoImage)) << items[number - 1];
    // Released while the harness and its heap still exist, as both end with this round of the
    // loop.
    GmemFree(reference);
  }
}

TEST(DitherCommands, ModeTwoPhaseFollowsTheSelectionCorner) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadImageOf(editor, 12, 8, Uniform({0, 0, 0}));
  EditorState& state = editor.State();
  NoticeRecorder notices(editor, ScreenOfImage(editor, 0, 0));
  editor.Command(182);
  editor.Run();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      // Without a selection the pattern starts at the image's origin: white at columns 0, 4 and 8
      // of rows 0 and 4, black elsewhere.
      const int v = x % 4 == 0 && y % 4 == 0 ? 255 : 0;
      ASSERT_EQ(PixelOf(state.currentImage, x, y), (Rgb{v, v, v})) << x << "," << y;
    }
  }
  // The notice comes before the repaint: the screen still shows black.
  ASSERT_EQ(notices.Commands(), kOneNotice);
  EXPECT_EQ(notices.Notices()[0].screen, (Rgb{0, 0, 0}));
  // After Run() the repaint is done, so the same screen point that was black in the notice is now
  // white.
  EXPECT_EQ(ScreenPixel(editor.Session(), ScreenOfImage(editor, 0, 0).x, ScreenOfImage(editor, 0, 0).y),
            (Rgb{255, 255, 255}));

  // Undo, then the same with a selection whose corner is at (1, 0).
  editor.ChooseMenu({"編集", "取り消し"});
  editor.Run();
  editor.Drag(state.displayWindow, {1, 0}, {30, 20});
  editor.Run();
  ASSERT_TRUE(state.selection.active);
  ASSERT_EQ(state.selection.x, 1);
  ASSERT_EQ(state.selection.y, 0);
  editor.Command(182);
  editor.Run();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      // The pattern now counts from the selection's corner, so the white columns move to 1, 5 and
      // 9, and column 0 stays black.
      const int v = x >= 1 && (x - 1) % 4 == 0 && y % 4 == 0 ? 255 : 0;
      ASSERT_EQ(PixelOf(state.currentImage, x, y), (Rgb{v, v, v})) << x << "," << y;
    }
  }
}

TEST(DitherCommands, ModesWithoutPatternKeepThePixelsButTakeTheSnapshot) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 9, 7);
  EditorState& state = editor.State();
  const std::vector<Rgb> original = PixelsOf(state.currentImage);
  for (const int command : {181, 188}) {
    editor.ChooseMenu(MenuPath({"画像反転"}));
    editor.Run();
    const std::vector<Rgb> inverted = PixelsOf(state.currentImage);
    // Makes sure the undo image differs from the current one, or the snapshot taken by the command
    // could not be told from the old one.
    ASSERT_EQ(PixelsOf(state.undoImage), original);
    // Created after the inversion, whose own notice would otherwise be counted too.
    NoticeRecorder notices(editor, {0, 0});
    editor.Command(command);
    editor.Run();
    EXPECT_EQ(PixelsOf(state.currentImage), inverted) << command;
    EXPECT_EQ(PixelsOf(state.undoImage), inverted) << command;
    EXPECT_EQ(notices.Commands(), kOneNotice) << command;
    // Inverting back restores the original picture, which the next round's check of the undo image
    // relies on.
    editor.ChooseMenu(MenuPath({"画像反転"}));
    editor.Run();
  }
}

TEST(ImageCommands, NothingHappensWithoutAnImage) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  for (const int command : {110, 120, 171, 178, 182, 151, 155, 156, 160, 25, 26, 27, 31, 32}) editor.Command(command);
  editor.Run();
  const EditorState& state = editor.State();
  EXPECT_EQ(state.currentImage, 0);
  // A command that opened its panel without a picture would leave a window handle in one of the
  // slots.
  for (const win::HWND slot : state.panels.slots) EXPECT_EQ(slot, 0);
}

}  // namespace
}  // namespace kavora::testing
