// Changes made outside the menu's commands count too: a panel's
// confirmation and the drop of a dragged region mark the document as
// changed in the native window's title (kept by the headless backend).
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "platform/user/session.h"
#include "platform/user/window.h"
#include "tests/app/compose_driver.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

std::string Title(EditorHarness& editor) { return editor.Session().GetBackend().Title(); }

TEST(DocumentChanges, APanelsConfirmationMarksTheDocument) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  editor.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "色調(RGB)", "色調(RGB)の加減(+-)"});
  editor.Run();
  const win::HWND panel = editor.State().panels[PanelKind::RgbTone];
  ASSERT_NE(panel, 0);
  // Opening the panel and moving its bars changes nothing yet.
  DragThumbToEnd(editor, win::GetDlgItem(panel, 5111), false);
  editor.Run();
  EXPECT_EQ(Title(editor), "KAVORA - in.bmp");
  ClickButton(editor, win::GetDlgItem(panel, 5101));  // 変 更
  editor.Run();
  EXPECT_NE(PixelOf(editor.State().currentImage, 3, 3), Pattern(3, 3));
  EXPECT_EQ(Title(editor), "KAVORA - in.bmp *");
}

TEST(DocumentChanges, ACopiedRegionDroppedWithTheMouseMarksTheDocument) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 80, 60);
  SelectRegion(editor, 10, 10, 20, 15);
  editor.ChooseMenu({"機能２(移動)", "領域複写"});
  editor.Run();
  // Lifting a copy leaves the picture as it was.
  EXPECT_EQ(Title(editor), "KAVORA - in.bmp");
  DropAt(editor, {40, 30});
  EXPECT_EQ(PixelOf(editor.State().currentImage, 40, 30), Pattern(10, 10));
  EXPECT_EQ(Title(editor), "KAVORA - in.bmp *");
}

}  // namespace
}  // namespace kavora::testing
