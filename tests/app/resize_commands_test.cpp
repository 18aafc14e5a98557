// Crop, reduce (three kinds) and enlarge through the edit menu: target
// sizes from the selection or the client area, the refusals, the new image
// as the undo image, the cleared selection and the refresh notice.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

// Gives the display window's client area the size a frame drag would.
void SetClientSize(EditorHarness& editor, int width, int height) {
  const win::HWND display = editor.State().displayWindow;
  win::RECT outer;
  win::GetWindowRect(display, &outer);
  const win::RECT client = ClientRectOf(display);
  win::MoveWindow(display, outer.left, outer.top, width + (outer.right - outer.left) - client.right,
                  height + (outer.bottom - outer.top) - client.bottom, win::TRUE);
  editor.Run();
}

// The part of the client area that shows the image (each scroll bar
// takes 17 pixels off it).
void ExpectView(const EditorState& state, int width, int height) {
  EXPECT_EQ(state.viewWidth, width);
  EXPECT_EQ(state.viewHeight, height);
}

void ExpectDocumentAfterResize(EditorHarness& editor, win::SIZE size, const NoticeRecorder& notices) {
  const EditorState& state = editor.State();
  EXPECT_EQ(ImageSizeOf(state.currentImage).cx, size.cx);
  EXPECT_EQ(ImageSizeOf(state.currentImage).cy, size.cy);
  EXPECT_NE(state.undoImage, state.currentImage);
  EXPECT_EQ(PixelsOf(state.undoImage), PixelsOf(state.currentImage));
  EXPECT_FALSE(state.selection.active);
  EXPECT_EQ(state.bandSize.cx, 0);
  EXPECT_EQ(state.bandSize.cy, 0);
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_FALSE(state.outlineOn);
  EXPECT_EQ(notices.Commands(), kOneNotice);
  // The window is fitted to the new image.
  EXPECT_EQ(ClientRectOf(state.displayWindow).right, size.cx);
  EXPECT_EQ(ClientRectOf(state.displayWindow).bottom, size.cy);
}

void ExpectUndoChangesNothing(EditorHarness& editor) {
  const std::vector<Rgb> before = PixelsOf(editor.State().currentImage);
  editor.ChooseMenu({"編集", "取り消し"});
  editor.Run();
  EXPECT_EQ(PixelsOf(editor.State().currentImage), before);
}

TEST(ResizeCommands, CropTakesTheSelectionAndLeavesItsOutsidePartBlack) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 30, 20);
  EditorState& state = editor.State();
  NoticeRecorder notices(editor, {0, 0});
  // Without a selection crop is not available.
  const ImageBlock before = state.currentImage;
  editor.ChooseMenu({"編集", "画像切り取り"});
  editor.Run();
  EXPECT_EQ(state.currentImage, before);
  EXPECT_TRUE(notices.Commands().empty());

  editor.Drag(state.displayWindow, {22, 12}, {40, 30});
  editor.Run();
  ASSERT_TRUE(state.selection.active);
  ASSERT_EQ(state.selection.width, 18);
  ASSERT_EQ(state.selection.height, 18);
  editor.ChooseMenu({"編集", "画像切り取り"});
  editor.Run();
  ExpectDocumentAfterResize(editor, {18, 18}, notices);
  EXPECT_EQ(PixelOf(state.currentImage, 0, 0), Pattern(22, 12));
  EXPECT_EQ(PixelOf(state.currentImage, 7, 7), Pattern(29, 19));
  EXPECT_EQ(PixelOf(state.currentImage, 8, 7), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelOf(state.currentImage, 7, 8), (Rgb{0, 0, 0}));
  ExpectUndoChangesNothing(editor);
}

TEST(ResizeCommands, ReduceWithoutSelectionFitsTheClientAreaOrRefuses) {
  // 120 x 80 of grey 90 into 60 x 40, two by two source pixels per pixel.
  // Resampling by a factor of 2 maps every pixel onto a whole source pixel
  // (90), column 0 and row 0 onto the first. AND keeps 90. The fading OR from white: 204 | 90 = 222, 177 | 90 = 251,
  // 200 | 90 = 218, 174 | 90 = 254.
  const struct {
    const char* item;
    Rgb edge;      // column 0 and row 0
    Rgb interior;  // every other pixel
  } cases[] = {{"画像縮小", {90, 90, 90}, {90, 90, 90}},
               {"画像縮小Ｂ", {90, 90, 90}, {90, 90, 90}},
               {"画像縮小Ｃ", {254, 254, 254}, {254, 254, 254}}};
  for (const auto& [item, edge, interior] : cases) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadImageOf(editor, 120, 80, Uniform({90, 90, 90}));
    EditorState& state = editor.State();
    NoticeRecorder notices(editor, {0, 0});
    // A client area wider than the image: refused.
    SetClientSize(editor, 150, 60);
    const ImageBlock before = state.currentImage;
    editor.ChooseMenu({"編集", item});
    editor.Run();
    EXPECT_EQ(state.currentImage, before) << item;
    EXPECT_TRUE(notices.Commands().empty()) << item;

    // A view of 60 x 40: the fit factor is min(60 / 120, 40 / 80) = 0.5.
    SetClientSize(editor, 77, 57);
    ExpectView(state, 60, 40);
    editor.ChooseMenu({"編集", item});
    editor.Run();
    ExpectDocumentAfterResize(editor, {60, 40}, notices);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) {
        const Rgb expected = x == 0 || y == 0 ? edge : interior;
        ASSERT_EQ(PixelOf(state.currentImage, x, y), expected) << item << " " << x << "," << y;
      }
    }
    ExpectUndoChangesNothing(editor);
  }
}

TEST(ResizeCommands, TheFittedSizeIsTruncated) {
  // 50 x 40 in a view of 111 x 100: s = 2.22, 40 · s = 88.8. 120 x 80 in a
  // view of 43 x 40 (a client area of 60 x 57 less both bars): s = 43 / 120,
  // 80 · s = 28.67.
  const struct {
    const char* item;
    win::SIZE image, client, view, fitted;
  } cases[] = {{"画像拡大", {50, 40}, {111, 100}, {111, 100}, {111, 88}},
               {"画像縮小", {120, 80}, {60, 57}, {43, 40}, {43, 28}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadImageOf(editor, c.image.cx, c.image.cy, Uniform({50, 60, 70}));
    SetClientSize(editor, c.client.cx, c.client.cy);
    ExpectView(editor.State(), c.view.cx, c.view.cy);
    editor.ChooseMenu({"編集", c.item});
    editor.Run();
    EXPECT_EQ(ImageSizeOf(editor.State().currentImage).cx, c.fitted.cx);
    EXPECT_EQ(ImageSizeOf(editor.State().currentImage).cy, c.fitted.cy);
  }
}

TEST(ResizeCommands, ReduceToTheSelectionSizeCombinesByKind) {
  // Two black pixels into one: resampling, AND, fading OR.
  const struct {
    const char* item;
    Rgb result;
  } cases[] = {{"画像縮小Ｂ", {0, 0, 0}}, {"画像縮小Ｃ", {163, 163, 163}}};
  for (const auto& c : cases) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadImageOf(editor, 2, 1, Uniform({0, 0, 0}));
    EditorState& state = editor.State();
    Select(state, 0, 0, 1, 1);
    NoticeRecorder notices(editor, {0, 0});
    editor.ChooseMenu({"編集", c.item});
    editor.Run();
    ExpectDocumentAfterResize(editor, {1, 1}, notices);
    EXPECT_EQ(PixelOf(state.currentImage, 0, 0), c.result) << c.item;
  }
}

TEST(ResizeCommands, EnlargeFitsTheImageOrScalesTheSelectionToTheClientArea) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadImageOf(editor, 50, 40, Uniform({200, 200, 200}));
  EditorState& state = editor.State();
  NoticeRecorder notices(editor, {0, 0});
  // Larger than the client area in one direction: refused.
  SetClientSize(editor, 45, 60);
  const ImageBlock before = state.currentImage;
  editor.ChooseMenu({"編集", "画像拡大"});
  editor.Run();
  EXPECT_EQ(state.currentImage, before);
  EXPECT_TRUE(notices.Commands().empty());

  SetClientSize(editor, 200, 100);
  ASSERT_EQ(state.viewWidth, 200);
  ASSERT_EQ(state.viewHeight, 100);
  editor.ChooseMenu({"編集", "画像拡大"});
  editor.Run();
  // The fit factor is min(200 / 50, 100 / 40) = 2.5.
  ExpectDocumentAfterResize(editor, {125, 100}, notices);
  EXPECT_EQ(PixelOf(state.currentImage, 60, 50), (Rgb{200, 200, 200}));
  // 125 is odd: the last column is written too, from the last source column.
  for (int y : {0, 50, 99}) EXPECT_EQ(PixelOf(state.currentImage, 124, y), (Rgb{200, 200, 200})) << y;
  ExpectUndoChangesNothing(editor);

  // With a selection its pixels fill the view, whatever its proportions:
  // 125 x 100 in a 90 x 70 client area shows both bars, a view of 73 x 53.
  notices.Notices().clear();
  SetClientSize(editor, 90, 70);
  ExpectView(state, 73, 53);
  Select(state, 10, 10, 30, 20);
  editor.ChooseMenu({"編集", "画像拡大"});
  editor.Run();
  ExpectDocumentAfterResize(editor, {73, 53}, notices);
}

TEST(ResizeCommands, EnlargingAGrey100By100ImageThreeTimesKeepsItsEdges) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadImageOf(editor, 100, 100, Uniform({200, 200, 200}));
  EditorState& state = editor.State();
  NoticeRecorder notices(editor, {0, 0});
  SetClientSize(editor, 300, 300);
  ExpectView(state, 300, 300);
  editor.ChooseMenu({"編集", "画像拡大"});
  editor.Run();
  ExpectDocumentAfterResize(editor, {300, 300}, notices);
  // Percentages 300: column 0 and row 0 map exactly onto -50, the first
  // source pixel; past the last source pixel the right and bottom edges
  // repeat it. No pixel is black or darkened.
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) ASSERT_EQ(PixelOf(state.currentImage, x, y), (Rgb{200, 200, 200})) << x << "," << y;
}

}  // namespace
}  // namespace kavora::testing
