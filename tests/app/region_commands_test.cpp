// Region move, copy, extraction and re-insert: what the commands leave
// (floating region, mouse mode, undo image, grey source), the drop in the
// display window, the extraction window's size, buttons and picture.
#include <gtest/gtest.h>

#include <limits>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "effects/extraction_window.h"
#include "platform/user/cursor.h"
#include "platform/user/window.h"
#include "tests/app/compose_driver.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

// Drives the region commands through a real editor and compares pixels before and after. Pattern
// gives the expected colour for each coordinate, so a pixel's colour tells which source position
// it came from. Move, copy and re-insert work in two steps: the command lifts a block into the
// floating region and sets a mouse mode, then DropAt places the block and returns the editor to
// idle. Extraction instead puts the block into a window of its own, from which command 240 later
// takes it back. The tests read the shared editor state between the steps, so each command must be
// followed by a run.
const Rgb kGrey{192, 192, 192};
const Rgb kBlack{0, 0, 0};

TEST(RegionMove, LeavesLightGreyWhereTheRegionWasAndDropsItWhereReleased) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 80, 60);
  EditorState& state = editor.State();
  // The region covers columns 10 to 29 and rows 10 to 24, so (29, 24) is its last pixel and (30,
  // 24) the first one beside it.
  SelectRegion(editor, 10, 10, 20, 15);
  const std::vector<Rgb> original = PixelsOf(state.currentImage);
  editor.ChooseMenu({"機能２(移動)", "領域移動"});
  editor.Run();
  EXPECT_EQ(state.mouseMode, kMouseMovingRegion);
  ASSERT_NE(state.floatingRegion, 0);
  EXPECT_NE(state.floatingPreview, 0);
  EXPECT_EQ(ImageSizeOf(state.floatingRegion).cx, 20);
  EXPECT_EQ(ImageSizeOf(state.floatingRegion).cy, 15);
  EXPECT_EQ(PixelOf(state.floatingRegion, 3, 4), Pattern(13, 14));
  // The undo image must hold the picture from before the grey was filled in, otherwise undo could
  // not bring the region back.
  EXPECT_EQ(PixelsOf(state.undoImage), original);
  EXPECT_EQ(PixelOf(state.currentImage, 10, 10), kGrey);
  EXPECT_EQ(PixelOf(state.currentImage, 29, 24), kGrey);
  EXPECT_EQ(PixelOf(state.currentImage, 30, 24), Pattern(30, 24));
  // The command puts the cursor on the region's top left corner, the same point of the block that
  // DropAt's position refers to below.
  win::POINT cursor;
  win::GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, editor.ScreenOfClient(state.displayWindow, {10, 10}).x);
  EXPECT_EQ(cursor.y, editor.ScreenOfClient(state.displayWindow, {10, 10}).y);

  DropAt(editor, {20, 15});
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_EQ(state.floatingRegion, 0);
  EXPECT_EQ(state.floatingPreview, 0);
  // The old and new places overlap. (12, 12) lies only in the old one, and (25, 14) one row above
  // the new one, so both stay grey. (20, 15) lies in both and must show the block's first pixel,
  // which proves that the drop draws over the grey.
  EXPECT_EQ(PixelOf(state.currentImage, 12, 12), kGrey);
  EXPECT_EQ(PixelOf(state.currentImage, 25, 14), kGrey);
  EXPECT_EQ(PixelOf(state.currentImage, 20, 15), Pattern(10, 10));
  // The block's last pixel is 19 columns and 14 rows from its corner: dropped at (20, 15) it lands
  // on (39, 29) and comes from (29, 24).
  EXPECT_EQ(PixelOf(state.currentImage, 39, 29), Pattern(29, 24));
  EXPECT_EQ(PixelOf(state.currentImage, 40, 29), Pattern(40, 29));
}

TEST(RegionMove, WithoutMemoryForTheRegionNothingChangesAndNoSnapshotIsTaken) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  EditorState& state = editor.State();
  SelectRegion(editor, 2, 3, 20, 15);
  // After an invert the undo image differs from the image.
  editor.Command(110);
  editor.Run();
  const std::vector<Rgb> image = PixelsOf(state.currentImage);
  const std::vector<Rgb> undo = PixelsOf(state.undoImage);
  ASSERT_NE(image, undo);
  // 100 spare bytes are far too few for the 300 pixels of a 20 by 15 region, so lifting it must
  // fail.
  editor.Heap().SetBudget(editor.Heap().BytesInUse() + 100);
  std::string caption;
  editor.Command(210);
  // The caption is read in a step queued ahead of the answer, since the message box is gone once
  // it has been answered.
  editor.Then([&] { caption = win::GetWindowText(editor.FindTopWindow("#MessageBox")); });
  editor.AnswerMessageBox();
  editor.Run();
  editor.Heap().SetBudget(std::numeric_limits<std::size_t>::max());
  EXPECT_EQ(caption, "画像処理メモリー");
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_EQ(state.floatingRegion, 0);
  EXPECT_EQ(PixelsOf(state.currentImage), image);
  // Had the command taken its snapshot before finding the memory short, the undo image would now
  // equal the current image.
  EXPECT_EQ(PixelsOf(state.undoImage), undo);
}

TEST(RegionCopy, FromThePopupMenuDroppedInPlaceChangesNothing) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 50, 40);
  EditorState& state = editor.State();
  SelectRegion(editor, 5, 6, 20, 10);
  const std::vector<Rgb> original = PixelsOf(state.currentImage);
  // The click falls inside the selection, which spans columns 5 to 24 and rows 6 to 15, and brings
  // up the popup menu.
  editor.Press(state.displayWindow, {10, 10});
  editor.Release(state.displayWindow, {10, 10});
  editor.ChoosePopupItem("領域複写");
  editor.Run();
  EXPECT_EQ(state.mouseMode, kMouseCopyingRegion);
  EXPECT_EQ(PixelsOf(state.currentImage), original);
  // (5, 6) is the selection's own corner, so each pixel lands where it came from, and even one
  // pixel of offset would show in the comparison.
  DropAt(editor, {5, 6});
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_EQ(PixelsOf(state.currentImage), original);
  EXPECT_EQ(state.selection.x, 5);
  EXPECT_EQ(state.selection.width, 20);
}

TEST(RegionCopy, ThePartOfTheSelectionOutsideTheImageIsCarriedAsBlack) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 80, 60);
  EditorState& state = editor.State();
  // The selection is written straight into the state so that it reaches past the 80 by 60 image.
  // Only its first 10 columns and rows hold picture: block pixel (9, 9) comes from (79, 59), the
  // last one of the image, while (10, 5) would come from column 80 and is black.
  state.selection = {70, 50, 20, 20, true};
  editor.Command(220);
  editor.Run();
  ASSERT_EQ(state.mouseMode, kMouseCopyingRegion);
  DropAt(editor, {0, 0});
  EXPECT_EQ(PixelOf(state.currentImage, 5, 5), Pattern(75, 55));
  EXPECT_EQ(PixelOf(state.currentImage, 9, 9), Pattern(79, 59));
  EXPECT_EQ(PixelOf(state.currentImage, 10, 5), kBlack);
  EXPECT_EQ(PixelOf(state.currentImage, 15, 15), kBlack);
  // The block covers 0 to 19 both ways, so (20, 20) is just beyond it and keeps its own colour.
  EXPECT_EQ(PixelOf(state.currentImage, 20, 20), Pattern(20, 20));
}

TEST(RegionCommands, AreRefusedWhileARegionWaitsAndWithoutASelection) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  EditorState& state = editor.State();
  // Without a selection, none of the four commands may lift a region, change the mouse mode or
  // open the extraction window.
  for (const int command : {210, 220, 230, 240}) {
    editor.Command(command);
    editor.Run();
    EXPECT_EQ(state.floatingRegion, 0) << command;
    EXPECT_EQ(state.mouseMode, kMouseIdle) << command;
  }
  EXPECT_EQ(state.panels[PanelKind::Extraction], 0);
  SelectRegion(editor, 2, 2, 10, 10);
  editor.Command(210);
  editor.Run();
  const ImageBlock waiting = state.floatingRegion;
  ASSERT_NE(waiting, 0);
  const std::vector<Rgb> afterMove = PixelsOf(state.currentImage);
  // Now a selection exists but a moved region is still waiting. The same block must stay in place,
  // because a second lift would replace it and lose pixels that are already grey in the image.
  for (const int command : {210, 220, 230, 240}) {
    editor.Command(command);
    editor.Run();
    EXPECT_EQ(state.floatingRegion, waiting) << command;
    EXPECT_EQ(state.mouseMode, kMouseMovingRegion) << command;
  }
  EXPECT_EQ(PixelsOf(state.currentImage), afterMove);
  EXPECT_EQ(state.panels[PanelKind::Extraction], 0);
}

// Gives the child's rectangle relative to the parent's client area by subtracting the screen
// position of the client origin.
win::RECT ClientRectIn(win::HWND parent, win::HWND child) {
  win::RECT r;
  win::GetWindowRect(child, &r);
  win::POINT origin{0, 0};
  win::ClientToScreen(parent, &origin);
  return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

// Selects (x, y, width, height) and lifts it into the extraction window
// with command 230; the window.
win::HWND Extract(EditorHarness& editor, int x, int y, int width, int height) {
  SelectRegion(editor, x, y, width, height);
  editor.Command(230);
  editor.Run();
  return editor.State().panels[PanelKind::Extraction];
}

TEST(Extraction, ANarrowRegionGetsAWindowFifteenUnitsWideWithThePictureCentred) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 60, 40);
  EditorState& state = editor.State();
  const std::vector<Rgb> original = PixelsOf(state.currentImage);
  const win::HWND window = Extract(editor, 10, 12, 8, 6);
  ASSERT_NE(window, 0);
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_EQ(state.floatingRegion, 0);
  EXPECT_EQ(state.floatingPreview, 0);
  EXPECT_EQ(PixelsOf(state.currentImage), original);
  EXPECT_EQ(win::GetWindowText(window), "画像抜き取り");
  EXPECT_EQ(win::GetWindow(window, win::GW_OWNER), state.mainWindow);
  const PanelUnits u = CurrentPanelUnits();
  win::RECT r;
  win::GetWindowRect(window, &r);
  // An 8 pixel picture is narrower than 15 units, so the minimum width applies. The height is the
  // picture's 6 rows plus 4 line units for the margins and buttons.
  const int width = 15 * u.cw;
  const int height = 6 + 4 * u.ch;
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, width);
  EXPECT_EQ(r.bottom - r.top, height);
  // Two buttons of 6 units leave width - 12 * cw, which is split into three equal gaps. With cw =
  // 10 the width is 150 and each gap 10, so the buttons begin at 10 and at 60 + 20 = 80.
  const struct {
    int id;
    const char* text;
    int left;
  } buttons[] = {{kExtractionDone, "完  了", (width - 12 * u.cw) / 3},
                 {kExtractionClose, "閉じる", 6 * u.cw + 2 * ((width - 12 * u.cw) / 3)}};
  for (const auto& b : buttons) {
    const win::HWND button = win::GetDlgItem(window, b.id);
    ASSERT_NE(button, 0) << b.text;
    EXPECT_EQ(win::GetWindowText(button), b.text);
    const win::RECT br = ClientRectIn(window, button);
    EXPECT_EQ(br.left, b.left) << b.text;
    EXPECT_EQ(br.top, height - 3 * u.ch) << b.text;
    EXPECT_EQ(br.right - br.left, 6 * u.cw) << b.text;
    EXPECT_EQ(br.bottom - br.top, 5 * u.ch / 4) << b.text;
  }
  ASSERT_EQ(ImageSizeOf(ExtractedImage()).cx, 8);
  EXPECT_EQ(PixelOf(ExtractedImage(), 0, 0), Pattern(10, 12));
  win::RECT client;
  win::GetClientRect(window, &client);
  // The picture is centred across the client area and starts half a line unit from its top. The
  // points tested are its first pixel, its last one 7 columns and 5 rows further, and the grey
  // background just left of it.
  const win::POINT corner = editor.ScreenOfClient(window, {(client.right - 8) / 2, u.ch / 2});
  EXPECT_EQ(ScreenPixel(editor.Session(), corner.x, corner.y), Pattern(10, 12));
  EXPECT_EQ(ScreenPixel(editor.Session(), corner.x + 7, corner.y + 5), Pattern(17, 17));
  EXPECT_EQ(ScreenPixel(editor.Session(), corner.x - 1, corner.y), kGrey);
}

TEST(Extraction, ReinsertTakesTheTopLeftPartAndShrinksOnlyToTheExtractedSize) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 90, 70);
  EditorState& state = editor.State();
  ASSERT_NE(Extract(editor, 4, 5, 20, 15), 0);
  // The placed size is the smaller of selection and extracted picture, here 20 by 15. The small
  // selection must come first: a 20 wide drop would already have covered (50, 30), which that case
  // expects untouched.
  const struct {
    win::RECT selection;  // x, y, width, height
    int width;            // of the region to be placed
    int height;
  } cases[] = {{{40, 30, 10, 8}, 10, 8}, {{40, 30, 40, 30}, 20, 15}};
  for (const auto& c : cases) {
    SelectRegion(editor, c.selection.left, c.selection.top, c.selection.right, c.selection.bottom);
    editor.Command(240);
    editor.Run();
    EXPECT_EQ(state.mouseMode, kMouseCopyingRegion);
    ASSERT_NE(state.floatingRegion, 0);
    EXPECT_EQ(ImageSizeOf(state.floatingRegion).cx, c.width);
    EXPECT_EQ(ImageSizeOf(state.floatingRegion).cy, c.height);
    // The selection itself shrinks with the block, so a 40 by 30 selection ends as 20 by 15.
    EXPECT_EQ(state.selection.width, c.width);
    EXPECT_EQ(state.selection.height, c.height);
    EXPECT_EQ(state.bandSize.cx, c.width);
    DropAt(editor, {40, 30});
    EXPECT_EQ(PixelOf(state.currentImage, 40, 30), Pattern(4, 5));
    // The last pixel proves that the picture was cut and not scaled: in the second case (59, 44)
    // must show the colour of (23, 19).
    EXPECT_EQ(PixelOf(state.currentImage, 40 + c.width - 1, 30 + c.height - 1),
              Pattern(4 + c.width - 1, 5 + c.height - 1));
    EXPECT_EQ(PixelOf(state.currentImage, 40 + c.width, 30), Pattern(40 + c.width, 30));
    EXPECT_NE(state.panels[PanelKind::Extraction], 0);
  }
}

TEST(Extraction, DoneKeepsTheWindowCloseEndsItAndThenReinsertDoesNothing) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  EditorState& state = editor.State();
  const win::HWND window = Extract(editor, 2, 2, 10, 10);
  ASSERT_NE(window, 0);
  // Done leaves the same window in the slot and its picture available, whereas Close ends both.
  ClickButton(editor, win::GetDlgItem(window, kExtractionDone));
  editor.Run();
  EXPECT_EQ(state.panels[PanelKind::Extraction], window);
  // Discarding the image leaves the window (which covers the menu bar, so
  // the commands come as numbers).
  editor.Command(14);
  editor.Run();
  EXPECT_EQ(state.currentImage, 0);
  EXPECT_TRUE(win::IsWindow(window));
  const std::filesystem::path path = editor.Folder() / "again.bmp";
  WriteTestBmp(path, 40, 30, Pattern);
  editor.Command(11);
  editor.AnswerFileDialog(path.string());
  editor.Run();
  ASSERT_NE(state.currentImage, 0);
  // A new image is loaded before closing, so that the refused re-insert below can only come from
  // the missing extracted picture and not from a missing image.
  ClickButton(editor, win::GetDlgItem(window, kExtractionClose));
  editor.Run();
  EXPECT_FALSE(win::IsWindow(window));
  EXPECT_EQ(state.panels[PanelKind::Extraction], 0);
  EXPECT_EQ(ExtractedImage(), 0);
  SelectRegion(editor, 2, 2, 10, 10);
  editor.Command(240);
  editor.Run();
  EXPECT_EQ(state.floatingRegion, 0);
  EXPECT_EQ(state.mouseMode, kMouseIdle);
}

TEST(Extraction, ASecondExtractionReplacesTheWindowAndItsImage) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 60, 40);
  EditorState& state = editor.State();
  // The first handle is kept to show that its window is really destroyed, not just pushed out of
  // the slot by the second one.
  const win::HWND first = Extract(editor, 2, 2, 10, 10);
  Extract(editor, 20, 10, 30, 20);
  EXPECT_FALSE(win::IsWindow(first));
  ASSERT_NE(state.panels[PanelKind::Extraction], 0);
  EXPECT_EQ(ImageSizeOf(ExtractedImage()).cx, 30);
  EXPECT_EQ(PixelOf(ExtractedImage(), 0, 0), Pattern(20, 10));
}

}  // namespace
}  // namespace kavora::testing
