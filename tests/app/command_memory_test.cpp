// Commands that run out of memory: the guard's message box, and what is
// left of the image, the undo image and the selection.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

// Sends the command with almost no memory left and answers the guard's box;
// the box's caption.
std::string CommandWithoutMemory(EditorHarness& editor, int command) {
  std::string caption;
  const std::size_t plenty = editor.Heap().BytesInUse() + (std::size_t{64} << 20);
  editor.Heap().SetBudget(editor.Heap().BytesInUse() + 500);
  editor.Command(command);
  editor.Then([&] { caption = win::GetWindowText(editor.FindTopWindow("#MessageBox")); });
  editor.AnswerMessageBox();
  editor.Run();
  editor.Heap().SetBudget(plenty);
  return caption;
}

TEST(CommandMemory, AFilterWithoutRoomForItsDuplicateLeavesTheImageButTookTheSnapshot) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 60, 40);
  EditorState& state = editor.State();
  InvertThroughMenu(editor);
  const std::vector<Rgb> picture = PixelsOf(state.currentImage);
  EXPECT_EQ(CommandWithoutMemory(editor, 171), "画像処理メモリー");
  EXPECT_EQ(PixelsOf(state.currentImage), picture);
  EXPECT_EQ(PixelsOf(state.undoImage), picture);
}

TEST(CommandMemory, AResizeWithoutRoomForTheNewImageChangesNothing) {
  const int commands[] = {25, 26, 27};
  for (const int command : commands) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadPattern(editor, 60, 40);
    EditorState& state = editor.State();
    InvertThroughMenu(editor);
    Select(state, 5, 5, 30, 20);
    const ImageBlock current = state.currentImage;
    const ImageBlock undo = state.undoImage;
    const std::vector<Rgb> picture = PixelsOf(current);
    const std::vector<Rgb> undoPixels = PixelsOf(undo);
    EXPECT_EQ(CommandWithoutMemory(editor, command), "画像処理メモリー") << command;
    EXPECT_EQ(state.currentImage, current) << command;
    EXPECT_EQ(state.undoImage, undo) << command;
    EXPECT_EQ(PixelsOf(current), picture) << command;
    EXPECT_EQ(PixelsOf(undo), undoPixels) << command;
    EXPECT_TRUE(state.selection.active) << command;
  }
}

}  // namespace
}  // namespace kavora::testing
