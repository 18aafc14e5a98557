// Undo, paste and tile paste through the menu, and the in-place image
// commands they work with.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/editor_state.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"

namespace kavora::testing {
namespace {

// As 255 is odd, no channel value is its own inverse, so an inverted pixel always differs from the
// one it came from.
Rgb Inverted(Rgb c) { return {255 - c.r, 255 - c.g, 255 - c.b}; }

// A 10 x 10 image to paste: its own colours, told apart from the pattern.
Rgb Tile(int x, int y) { return {x * 20, y * 20, 250}; }

// Starts each test with a 40 x 20 pattern loaded and a 10 x 10 tile.bmp ready in the editor's
// folder.
class UndoPaste : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(editor_.Start(), 1);
    LoadPattern(editor_, 40, 20);
    WriteTestBmp(tile_, 10, 10, Tile);
  }
  void Select(win::POINT from, win::POINT to) { ASSERT_TRUE(SelectWithMouse(editor_, from, to)); }
  void Menu(const std::vector<std::string>& path) {
    editor_.ChooseMenu(path);
    editor_.Run();
  }
  // Needs an active selection, as no dialog opens without one. The answer is queued before Run
  // because the dialog only comes up while Run is working.
  void Paste(const char* item) {
    editor_.ChooseMenu({"編集", item});
    editor_.AnswerFileDialog(tile_.string());
    editor_.Run();
  }
  Rgb At(int x, int y) { return PixelOf(editor_.State().currentImage, x, y); }

  // Must stay declared before tile_, whose initialiser calls Folder() on it; members are
  // initialised in the order of declaration.
  EditorHarness editor_;
  std::filesystem::path tile_ = editor_.Folder() / "tile.bmp";
};

// The selection's far corner is exclusive. The 10 x 10 tile is cut to the 5 rows of the selection
// but not repeated across its 25 columns, so it covers x 5..14 and y 3..7.
TEST_F(UndoPaste, PlainPasteCopiesTheTopPartOnceAtTheSelectionsCorner) {
  Select({5, 3}, {30, 8});  // 25 x 5
  Paste("画像貼付");
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool pasted = x >= 5 && x < 15 && y >= 3 && y < 8;
      ASSERT_EQ(At(x, y), pasted ? Tile(x - 5, y - 3) : Pattern(x, y)) << x << "," << y;
    }
  }
  EXPECT_FALSE(editor_.State().selection.active);
  EXPECT_EQ(editor_.State().mouseMode, kMouseIdle);
}

// Tiles start at x 5, 15 and 25, the last cut to 5 columns. At x = 27 the source column is (27 -
// 5) % 10 = 2. Rows need no remainder, as the selection is only 5 high.
TEST_F(UndoPaste, TilePasteFillsTheSelectionWithClippedTiles) {
  Select({5, 3}, {30, 8});
  Paste("画像貼付(ﾀｲﾙ)");
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 5 && x < 30 && y >= 3 && y < 8;
      ASSERT_EQ(At(x, y), inside ? Tile((x - 5) % 10, y - 3) : Pattern(x, y)) << x << "," << y;
    }
  }
}

TEST_F(UndoPaste, PasteBeyondTheImageChangesOnlyPixelsInside) {
  // Only the 5 x 5 corner from (35, 15) to (39, 19) lies within the image, so its last pixel comes
  // from tile pixel (4, 4).
  Select({35, 15}, {60, 40});
  Paste("画像貼付(ﾀｲﾙ)");
  EXPECT_EQ(At(39, 19), Tile(4, 4));
  EXPECT_EQ(At(34, 19), Pattern(34, 19));
  EXPECT_EQ(At(39, 14), Pattern(39, 14));
}

TEST_F(UndoPaste, PasteNeedsASelectionAndAFileItCanRead) {
  // No selection: no dialog at all.
  editor_.ChooseMenu({"編集", "画像貼付"});
  // The check is a queued step because a dialog could only be found while Run is under way.
  editor_.Then([&] { EXPECT_EQ(editor_.FindTopWindow("KavFileDialog"), 0); });
  editor_.Run();
  Select({5, 3}, {30, 8});
  editor_.ChooseMenu({"編集", "画像貼付"});
  editor_.AnswerFileDialog((editor_.Folder() / "missing.bmp").string());
  editor_.Run();
  // A file that can't be read leaves both the picture and the selection as they were, so the user
  // can try again.
  EXPECT_EQ(At(5, 3), Pattern(5, 3));
  EXPECT_TRUE(editor_.State().selection.active);
  // The dialog's title names the command.
  std::string title;
  editor_.ChooseMenu({"編集", "画像貼付(ﾀｲﾙ)"});
  // Read before the cancelling step, while the dialog still exists.
  editor_.Then([&] { title = win::GetWindowText(editor_.FindTopWindow("KavFileDialog")); });
  editor_.CancelFileDialog();
  editor_.Run();
  EXPECT_EQ(title, "タイル貼付画像ファイル名");
  EXPECT_TRUE(editor_.State().selection.active);
}

// The paste takes no snapshot of its own: undo goes past it to the one taken by the inversion.
TEST_F(UndoPaste, UndoAfterInvertAndPasteReturnsToBeforeTheInvert) {
  Menu({"機能１(ﾌｨﾙﾀ－)", "画像反転"});
  EXPECT_EQ(At(7, 7), Inverted(Pattern(7, 7)));
  Select({0, 0}, {10, 10});
  Paste("画像貼付");
  EXPECT_EQ(At(3, 3), Tile(3, 3));
  Menu({"編集", "取り消し"});
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(At(x, y), Pattern(x, y)) << x << "," << y;
  }
  // Twice is the same as once.
  Menu({"編集", "取り消し"});
  EXPECT_EQ(At(3, 3), Pattern(3, 3));
  EXPECT_EQ(At(20, 10), Pattern(20, 10));
}

TEST_F(UndoPaste, UndoBringsBackTheSelectionOfTheSnapshot) {
  Select({2, 2}, {12, 7});
  Menu({"機能１(ﾌｨﾙﾀ－)", "グレー"});
  // This selection is made after the snapshot of the grey command, so undo has to replace it with
  // the earlier one, 12 - 2 = 10 wide and 7 - 2 = 5 high.
  Select({20, 10}, {30, 15});
  Menu({"編集", "取り消し"});
  const SelectionRect& s = editor_.State().selection;
  EXPECT_EQ(s.x, 2);
  EXPECT_EQ(s.y, 2);
  EXPECT_EQ(s.width, 10);
  EXPECT_EQ(s.height, 5);
  EXPECT_EQ(At(3, 3), Pattern(3, 3));
}

// Saving makes the saved picture the one that undo returns to; without the save, undo would bring
// back the pattern.
TEST_F(UndoPaste, UndoAfterSaveChangesNothing) {
  Menu({"機能１(ﾌｨﾙﾀ－)", "画像反転"});
  editor_.ChooseMenu({"ファイル", "画像保存(BMP)"});
  editor_.AnswerFileDialog((editor_.Folder() / "saved.bmp").string());
  editor_.Run();
  Menu({"編集", "取り消し"});
  EXPECT_EQ(At(7, 7), Inverted(Pattern(7, 7)));
  EXPECT_EQ(FilePixel(editor_.Folder() / "saved.bmp", 7, 7), Inverted(Pattern(7, 7)));
}

// The expected colour is a function of position, not of the old colour, because the mirrored
// images take their pixels from elsewhere.
struct PointCase {
  std::string item;
  std::function<Rgb(int, int)> expected;  // pixel (x, y) of the 40 x 20 image after the command
};


TEST_F(UndoPaste, PointCommandsWorkOnTheSelectionOrTheWholeImage) {
  const auto gray = [](Rgb c) {
    // The weights add up to 100, so channels up to 255 give at most 255. Pure red gives 7650 / 100
    // = 76.
    const int y = std::min((30 * c.r + 59 * c.g + 11 * c.b) / 100, 255);
    return Rgb{y, y, y};
  };
  const std::vector<PointCase> whole = {
      {"画像反転", [](int x, int y) { return Inverted(Pattern(x, y)); }},
      {"鏡像(x)", [](int x, int y) { return Pattern(x, 19 - y); }},
      {"鏡像(y)", [](int x, int y) { return Pattern(39 - x, y); }},
      {"グレー", [&](int x, int y) { return gray(Pattern(x, y)); }},
  };
  for (const PointCase& c : whole) {
    Menu({"機能１(ﾌｨﾙﾀ－)", c.item});
    // The two points mirror each other on both axes (39 - 3 = 36, 19 - 2 = 17), so both halves of
    // the image are looked at.
    EXPECT_EQ(At(3, 2), c.expected(3, 2)) << c.item;
    EXPECT_EQ(At(36, 17), c.expected(36, 17)) << c.item;
    // Undo restores the pattern, from which the next command's expected values are worked out.
    Menu({"編集", "取り消し"});
    ASSERT_EQ(At(3, 2), Pattern(3, 2));
  }
  // On the selection (10, 5, 20, 10) only.
  const std::vector<PointCase> selected = {
      {"画像反転", [](int x, int y) { return Inverted(Pattern(x, y)); }},
      {"鏡像(x)", [](int x, int y) { return Pattern(x, 5 + 14 - y); }},
      {"鏡像(y)", [](int x, int y) { return Pattern(10 + 29 - x, y); }},
      {"グレー", [&](int x, int y) { return gray(Pattern(x, y)); }},
  };
  // One selection serves all four commands, since each undo brings it back with the picture.
  // Mirroring happens within it: rows 5..14 turn y = 6 into 13, and columns 10..29 turn x = 11
  // into 28.
  Select({10, 5}, {30, 15});
  for (const PointCase& c : selected) {
    Menu({"機能１(ﾌｨﾙﾀ－)", c.item});
    EXPECT_EQ(At(11, 6), c.expected(11, 6)) << c.item;
    EXPECT_EQ(At(28, 13), c.expected(28, 13)) << c.item;
    // This point and the next lie one column outside the selection, to its left and right.
    EXPECT_EQ(At(9, 6), Pattern(9, 6)) << c.item;
    EXPECT_EQ(At(30, 13), Pattern(30, 13)) << c.item;
    Menu({"編集", "取り消し"});
    ASSERT_EQ(At(11, 6), Pattern(11, 6));
  }
}

TEST(MovingMemory, AWholeSessionGivesTheSameFileWhileBlocksMoveAtEveryMessage) {
  EditorHarness editor({1024, 768, 95, true});
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 20);
  editor.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "画像反転"});
  editor.Run();
  ASSERT_TRUE(SelectWithMouse(editor, {5, 3}, {30, 8}));
  const std::filesystem::path tile = editor.Folder() / "tile.bmp";
  WriteTestBmp(tile, 10, 10, Tile);
  editor.ChooseMenu({"編集", "画像貼付(ﾀｲﾙ)"});
  editor.AnswerFileDialog(tile.string());
  editor.ChooseMenu({"ファイル", "画像保存(BMP)"});
  editor.AnswerFileDialog((editor.Folder() / "moved.bmp").string());
  // One Run works through both dialogs, so the answers have to be queued in the order in which the
  // dialogs open.
  editor.Run();
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 5 && x < 30 && y >= 3 && y < 8;
      // Read from the saved file: tiles inside the selection, the inverted pattern around it.
      ASSERT_EQ(FilePixel(editor.Folder() / "moved.bmp", x, y), inside ? Tile((x - 5) % 10, y - 3) : Inverted(Pattern(x, y)));
    }
  }
}

}  // namespace
}  // namespace kavora::testing
