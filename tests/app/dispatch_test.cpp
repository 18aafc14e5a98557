// The main window's dispatch table: every command number has its row,
// others go to the default procedure, and the arrow cursor comes back
// exactly after the commands whose row says so.
#include <gtest/gtest.h>

#include "app/command_dispatch.h"
#include "editor/cursor_shape.h"
#include "editor/editor_state.h"
#include "platform/user/cursor.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "tests/app/editor_harness.h"

namespace kavora::testing {
namespace {

TEST(Dispatch, EveryCommandNumberHasARowAndNoOtherDoes) {
  std::vector<int> handled = {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 99,
                              110, 120, 130, 140, 151, 152, 153, 155, 156, 160, 191, 192, 210, 220, 230,
                              240, 310, 320, 330, 340, 350, 360, 370};
  for (int c = 171; c <= 178; ++c) handled.push_back(c);
  for (int c = 181; c <= 188; ++c) handled.push_back(c);
  for (int c = 410; c <= 480; c += 10) handled.push_back(c);
  for (int c : handled) EXPECT_TRUE(HasCommandRow(c)) << c;
  for (int c : {0, 10, 18, 20, 30, 33, 98, 100, 111, 150, 154, 157, 170, 179, 180, 189, 190, 193, 200, 211, 250,
                300, 380, 400, 415, 490, 901, 5491}) {
    EXPECT_FALSE(HasCommandRow(c)) << c;
  }
}

// Sends the command with the wait cursor showing and tells whether the
// arrow came back.
bool ArrowAfter(EditorHarness& editor, int command) {
  SetCursorShape(kCursorWait);
  win::SendMessage(editor.State().mainWindow, win::WM_COMMAND, static_cast<win::WPARAM>(command), 0);
  editor.Run();
  return win::SystemCursorOf(win::GetCursor()) == win::IDC_ARROW;
}

TEST(Dispatch, TheArrowComesBackAfterTheCommandsMarkedForIt) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  // Without a document each command refuses; the cursor rule still holds.
  const std::pair<int, bool> cases[] = {{13, true},  {14, true},  {16, true},  {21, true},  {22, false},
                                        {23, false}, {24, false}, {181, true}, {210, true}, {230, true},
                                        {310, false}, {340, false}, {350, false}, {360, false}, {410, false},
                                        {480, false}};
  for (const auto& [command, arrow] : cases) EXPECT_EQ(ArrowAfter(editor, command), arrow) << command;
}

TEST(Dispatch, RegionCommandsDoNothingWhileARegionWaitsToBePlaced) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  for (int mode : {kMouseMovingRegion, kMouseCopyingRegion}) {
    editor.State().mouseMode = mode;
    for (int command : {210, 220, 230, 240}) {
      SetCursorShape(kCursorSizeAll);
      win::SendMessage(editor.State().mainWindow, win::WM_COMMAND, static_cast<win::WPARAM>(command), 0);
      EXPECT_EQ(win::SystemCursorOf(win::GetCursor()), win::IDC_SIZEALL) << command;
      EXPECT_EQ(editor.State().mouseMode, mode);
    }
  }
}

TEST(Dispatch, Command22MakesTheNextPressStartABandAndCommand23ClearsTheSelection) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  EditorState& state = editor.State();
  ASSERT_TRUE(SelectWithMouse(editor, {2, 2}, {20, 20}));
  editor.Command(22);
  editor.Run();
  EXPECT_EQ(state.mouseMode, kMouseSelecting);
  EXPECT_TRUE(state.selection.active);
  editor.Command(23);
  editor.Run();
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_FALSE(state.selection.active);
  EXPECT_FALSE(state.outlineOn);
  EXPECT_EQ(state.bandSize.cx, 0);
  EXPECT_EQ(state.bandSize.cy, 0);
}

}  // namespace
}  // namespace kavora::testing
