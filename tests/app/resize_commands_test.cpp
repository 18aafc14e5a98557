// Crop, reduce (three kinds) and enlarge through the edit menu: target
// sizes from the selection or the client area, the refusals, the new image
// as the undo image, the cleared selection and the refresh notice.
#include <gtest/gtest.h>

#include <cmath>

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

win::SIZE Fitted(win::SIZE image, int viewWidth, int viewHeight) {
  const double s = std::min(static_cast<double>(viewWidth) / image.cx, static_cast<double>(viewHeight) / image.cy);
  return {static_cast<int>(image.cx * s), static_cast<int>(image.cy * s)};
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
  const win::SIZE size{state.selection.width, state.selection.height};
  ASSERT_GT(size.cx, 8);
  ASSERT_GT(size.cy, 8);
  editor.ChooseMenu({"編集", "画像切り取り"});
  editor.Run();
  ExpectDocumentAfterResize(editor, size, notices);
  EXPECT_EQ(PixelOf(state.currentImage, 0, 0), Pattern(22, 12));
  EXPECT_EQ(PixelOf(state.currentImage, 7, 7), Pattern(29, 19));
  EXPECT_EQ(PixelOf(state.currentImage, 8, 7), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelOf(state.currentImage, 7, 8), (Rgb{0, 0, 0}));
  ExpectUndoChangesNothing(editor);
}

TEST(ResizeCommands, ReduceWithoutSelectionFitsTheClientAreaOrRefuses) {
  const char* items[] = {"画像縮小", "画像縮小Ｂ", "画像縮小Ｃ"};
  for (const char* item : items) {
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

    SetClientSize(editor, 60, 50);
    const win::SIZE target = Fitted({120, 80}, state.viewWidth, state.viewHeight);
    editor.ChooseMenu({"編集", item});
    editor.Run();
    ExpectDocumentAfterResize(editor, target, notices);
    // Resampling and AND keep a uniform image's colour inside; the fading
    // OR of several grey pixels comes out lighter.
    const Rgb interior = PixelOf(state.currentImage, target.cx / 2, target.cy / 2);
    if (std::string(item) == "画像縮小Ｃ") {
      EXPECT_GT(interior.r, 90) << item;
    } else {
      EXPECT_EQ(interior, (Rgb{90, 90, 90})) << item;
    }
    ExpectUndoChangesNothing(editor);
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
  ExpectDocumentAfterResize(editor, {125, 100}, notices);
  EXPECT_EQ(PixelOf(state.currentImage, 60, 50), (Rgb{200, 200, 200}));
  // The last row and column lose their missing neighbours below and right.
  EXPECT_LT(PixelOf(state.currentImage, 124, 99).r, 200);
  ExpectUndoChangesNothing(editor);

  // With a selection its pixels fill the client area, aspect not kept.
  notices.Notices().clear();
  SetClientSize(editor, 90, 70);
  const int viewWidth = state.viewWidth;
  const int viewHeight = state.viewHeight;
  Select(state, 10, 10, 30, 20);
  editor.ChooseMenu({"編集", "画像拡大"});
  editor.Run();
  ExpectDocumentAfterResize(editor, {viewWidth, viewHeight}, notices);
}

}  // namespace
}  // namespace kavora::testing
