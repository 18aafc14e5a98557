// A round of everyday work repeated: whatever it takes of drawing objects
// and memory blocks it gives back, so the counts after each round stay the
// same as after the first.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

struct Counts {
  std::size_t gdiObjects = 0;
  std::size_t memoryBlocks = 0;
  bool operator==(const Counts&) const = default;
};

Counts CountsOf(EditorHarness& editor) { return {editor.GdiObjects().Count(), editor.Heap().BlockCount()}; }

// Select with the mouse, invert, open and close the RGB tone panel and the
// RGB distribution window, move the selection by dragging it, undo.
void WorkRound(EditorHarness& editor) {
  EditorState& state = editor.State();
  ASSERT_TRUE(SelectWithMouse(editor, {4, 4}, {30, 20}));
  InvertThroughMenu(editor);
  editor.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "色調(RGB)", "色調(RGB)の加減(+-)"});
  editor.Run();
  ASSERT_NE(state.panels[PanelKind::RgbTone], 0);
  editor.ClickSystemClose(state.panels[PanelKind::RgbTone]);
  editor.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "カラー分布", "カラー分布（ＲＧＢ）"});
  editor.Run();
  const win::HWND distribution = state.panels[PanelKind::RgbDistribution];
  ASSERT_NE(distribution, 0);
  editor.ClickSystemClose(distribution);
  editor.Run();
  editor.ChooseMenu({"機能２(移動)", "領域移動"});
  editor.Run();
  ASSERT_NE(state.floatingRegion, 0);
  editor.Drag(state.displayWindow, {5, 5}, {25, 18});
  editor.Run();
  ASSERT_EQ(state.floatingRegion, 0);
  editor.ChooseMenu({"編集", "取り消し"});
  editor.Run();
}

TEST(ResourceBalance, RepeatedWorkTakesNoMoreDrawingObjectsOrMemoryBlocks) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 60, 40);
  WorkRound(editor);
  const Counts afterFirst = CountsOf(editor);
  for (int round = 2; round <= 4; ++round) {
    WorkRound(editor);
    const Counts after = CountsOf(editor);
    EXPECT_EQ(after.gdiObjects, afterFirst.gdiObjects) << "round " << round;
    EXPECT_EQ(after.memoryBlocks, afterFirst.memoryBlocks) << "round " << round;
  }
}

}  // namespace
}  // namespace kavora::testing
