// Panels whose controls cannot be made: the tone and gamma panels stop at
// once and stay hidden with their slot taken until the document ends; the
// custom filter panel does not check its controls and opens anyway.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "platform/controls/control_classes.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

TEST(PanelFailures, AFailedControlLeavesAHiddenPanelUntilTheImageIsDiscarded) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 30, 20);
  EditorState& state = editor.State();
  ASSERT_TRUE(win::UnregisterClass("static", state.instance));
  ASSERT_TRUE(win::UnregisterClass("edit", state.instance));
  const struct {
    int command;
    PanelKind kind;
    bool shown;
  } cases[] = {{151, PanelKind::RgbTone, false},
               {160, PanelKind::YshTone, false},
               {156, PanelKind::Gamma, false},
               {178, PanelKind::CustomFilter, true}};
  for (const auto& c : cases) {
    editor.Command(c.command);
    editor.Run();
    const win::HWND panel = state.panels[c.kind];
    ASSERT_NE(panel, 0) << c.command;
    EXPECT_EQ(win::IsWindowVisible(panel) != 0, c.shown) << c.command;
    // The kind cannot be opened again meanwhile.
    editor.Command(c.command);
    editor.Run();
    EXPECT_EQ(state.panels[c.kind], panel) << c.command;
  }
  EXPECT_EQ(CountPanelWindows(), 4);
  win::RegisterControlClasses();
  editor.Command(14);
  editor.Run();
  for (const auto& c : cases) EXPECT_EQ(state.panels[c.kind], 0) << c.command;
  EXPECT_EQ(CountPanelWindows(), 0);
  LoadPattern(editor, 30, 20);
  editor.Command(151);
  editor.Run();
  ASSERT_NE(state.panels[PanelKind::RgbTone], 0);
  EXPECT_TRUE(win::IsWindowVisible(state.panels[PanelKind::RgbTone]));
}

}  // namespace
}  // namespace kavora::testing
