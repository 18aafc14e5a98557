// Commands that wait in a dialog (the file chooser of paste, tile paste,
// the composites and save; the percentage panel of 画像合成１; the font
// dialog of the text commands) while the user changes the document with
// the controls the dialog leaves usable: when the dialog returns, a command
// whose document is gone or replaced, whose selection was cleared or whose
// mouse mode changed ends without a change, a message box or a block left
// behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "effects/text_input_panel.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/session/messages.h"
#include "platform/user/window.h"
#include "tests/app/compose_driver.h"
#include "tests/app/panel_driver.h"
#include "tests/app/text_command_driver.h"

namespace kavora::testing {
namespace {

// The picture is wide and low, so that its display window reaches out
// beside the centred dialogs: its left part, with the selection and the
// system-menu box, stays within reach.
constexpr int kWidth = 900;
constexpr int kHeight = 100;
const win::RECT kSelection{10, 10, 20, 15};  // x, y, width, height
const Rgb kGrey{192, 192, 192};

// Where the command waits.
enum class Dialog {
  File,        // the file chooser, owned by the main window (the menu bar is disabled)
  Percentage,  // the text input panel after the chooser (nothing is disabled)
  Font,        // the font dialog after the text panel, owned by the display window
};

struct WaitingCommand {
  const char* name;
  std::vector<std::string> menu;
  Dialog dialog;
  bool save = false;  // answered with a new file name instead of the second image
};

// What the user does meanwhile.
enum class Meanwhile { ClearSelection, Discard, CloseDisplay, Reload, LiftRegion };

const char* NameOf(Meanwhile m) {
  switch (m) {
    case Meanwhile::ClearSelection: return "clear the selection";
    case Meanwhile::Discard: return "discard the picture";
    case Meanwhile::CloseDisplay: return "close the display window";
    case Meanwhile::Reload: return "reload the picture";
    default: return "lift the selection";
  }
}

// The menu item when the menu bar can be used, else the command as another
// program sends it.
void MenuOrCommand(EditorHarness& editor, bool menuUsable, const std::vector<std::string>& menu, int command) {
  if (menuUsable) {
    editor.ChooseMenu(menu);
  } else {
    editor.Then([&editor, command] { editor.Command(command); });
  }
}

// Queues the person's steps: with the menu bar when it can be used, else
// with the display window, and as commands from another program where
// neither offers them.
void DoMeanwhile(EditorHarness& editor, Meanwhile m, bool menuUsable) {
  const win::HWND display = editor.State().displayWindow;
  switch (m) {
    case Meanwhile::ClearSelection:
      if (menuUsable) {
        editor.ChooseMenu({"編集", "領域設定クリア"});
      } else {
        editor.ClickClient(display, {60, 40});  // beside the selection
      }
      break;
    case Meanwhile::Discard: MenuOrCommand(editor, menuUsable, {"ファイル", "画像破棄"}, 14); break;
    case Meanwhile::CloseDisplay: editor.ClickSystemClose(display); break;
    case Meanwhile::Reload: MenuOrCommand(editor, menuUsable, {"ファイル", "画像再読込"}, 13); break;
    case Meanwhile::LiftRegion:
      if (menuUsable) {
        editor.ChooseMenu({"機能２(移動)", "領域移動"});
      } else {
        editor.Press(display, {15, 15});
        editor.Release(display, {15, 15});
        editor.ChoosePopupItem("領域移動");
      }
      break;
  }
}

// Opens the command's dialog (answering those before it).
void StartCommand(EditorHarness& editor, const WaitingCommand& c, const std::filesystem::path& second) {
  editor.ChooseMenu(c.menu);
  if (c.dialog == Dialog::Percentage) editor.AnswerFileDialog(second.string());
  if (c.dialog == Dialog::Font) AnswerTextPanel(editor, "凸");
}

// Answers the dialog the command waits in, if it is still open.
void FinishCommand(EditorHarness& editor, const WaitingCommand& c, const std::filesystem::path& answer) {
  switch (c.dialog) {
    case Dialog::File:
      // Back into the dialog's name field, which may have lost the keyboard.
      editor.Then([&editor] {
        const win::HWND field = win::GetDlgItem(editor.FindTopWindow(win::kFileDialogClass), win::IDC_FILE_NAME);
        ASSERT_NE(field, 0) << "no file dialog";
        const win::POINT p = editor.ScreenOfClient(field, CentreOf(field));
        editor.Session().InjectClick(p.x, p.y);
      });
      editor.AnswerFileDialog(answer.string());
      break;
    case Dialog::Percentage:
      editor.Then([&editor] {
        const win::HWND panel = editor.State().panels[PanelKind::StringInput];
        if (panel == 0) return;
        const win::HWND field = win::GetDlgItem(panel, kTextInputField);
        const win::HWND ok = win::GetDlgItem(panel, kTextInputOk);
        const win::POINT in = editor.ScreenOfClient(field, CentreOf(field));
        const win::POINT on = editor.ScreenOfClient(ok, CentreOf(ok));
        editor.Session().InjectClick(in.x, in.y);
        editor.Session().InjectText("50");
        editor.Session().InjectClick(on.x, on.y);
      });
      break;
    case Dialog::Font:
      editor.Then([&editor] {
        if (FontDialog() == 0) return;
        const win::HWND ok = win::GetDlgItem(FontDialog(), win::IDC_DIALOG_OK);
        ClickFontDialogPoint(editor, ok, CentreOf(ok));
      });
      break;
  }
}

std::vector<Rgb> PatternPixels(bool lifted) {
  std::vector<Rgb> pixels;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool source = x >= kSelection.left && x < kSelection.left + kSelection.right && y >= kSelection.top &&
                          y < kSelection.top + kSelection.bottom;
      pixels.push_back(lifted && source ? kGrey : Pattern(x, y));
    }
  }
  return pixels;
}

int GuardLockErrors(const EditorHarness& editor) {
  int errors = 0;
  for (const std::string& line : editor.LogLines()) errors += line.starts_with("GlobalLock Error");
  return errors;
}

TEST(DialogReturn, ACommandWhoseDocumentChangedMeanwhileEndsWithoutAChange) {
  const WaitingCommand commands[] = {
      {"paste", {"編集", "画像貼付"}, Dialog::File},
      {"tile paste", {"編集", "画像貼付(ﾀｲﾙ)"}, Dialog::File},
      {"composite 1 in its chooser", {"機能３(合成)", "画像合成１"}, Dialog::File},
      {"composite 1 in its percentage panel", {"機能３(合成)", "画像合成１"}, Dialog::Percentage},
      {"composite 2", {"機能３(合成)", "画像合成２"}, Dialog::File},
      {"composite sharp", {"機能３(合成)", "合成(ｼｬｰﾌﾟ)"}, Dialog::File},
      {"composite soft", {"機能３(合成)", "合成(ｿﾌﾄ)"}, Dialog::File},
      {"raised text", {"機能４(ﾌｫﾝﾄ)", "凸合成"}, Dialog::Font},
      {"save", {"ファイル", "画像保存(BMP)"}, Dialog::File, true},
  };
  const Meanwhile meanwhiles[] = {Meanwhile::ClearSelection, Meanwhile::Discard, Meanwhile::CloseDisplay,
                                  Meanwhile::Reload, Meanwhile::LiftRegion};
  for (const WaitingCommand& c : commands) {
    for (const Meanwhile m : meanwhiles) {
      // The font dialog disables the display window: it cannot be closed.
      if (c.dialog == Dialog::Font && m == Meanwhile::CloseDisplay) continue;
      SCOPED_TRACE(::testing::Message() << c.name << ", " << NameOf(m));
      EditorHarness editor;
      ASSERT_EQ(editor.Start(), 1);
      const std::size_t blocksWithoutDocument = editor.Heap().BlockCount();
      EditorState& state = editor.State();
      LoadPattern(editor, kWidth, kHeight);
      SelectRegion(editor, kSelection.left, kSelection.top, kSelection.right, kSelection.bottom);
      ASSERT_TRUE(state.selection.active);
      const std::filesystem::path second = editor.Folder() / "second.bmp";
      WriteTestBmp(second, 30, 30, [](int x, int y) { return Rgb{250, x * 8, y * 8}; });
      const std::filesystem::path saved = editor.Folder() / "saved.bmp";

      StartCommand(editor, c, second);
      DoMeanwhile(editor, m, c.dialog != Dialog::File);
      ImageBlock lifted = 0;
      editor.Then([&] { lifted = state.floatingRegion; });
      FinishCommand(editor, c, c.save ? saved : second);
      ASSERT_TRUE(editor.Run()) << "the program ended";

      EXPECT_EQ(GuardLockErrors(editor), 0);
      EXPECT_EQ(editor.FindTopWindow(win::kFileDialogClass), 0);
      EXPECT_EQ(FontDialog(), 0);
      EXPECT_EQ(state.panels[PanelKind::StringInput], 0);
      const bool saveGoesOn = c.save && m == Meanwhile::ClearSelection;
      EXPECT_EQ(std::filesystem::exists(saved), saveGoesOn);
      switch (m) {
        case Meanwhile::ClearSelection:
        case Meanwhile::Reload:
          EXPECT_TRUE(PixelsOf(state.currentImage) == PatternPixels(false));
          EXPECT_EQ(state.floatingRegion, 0);
          EXPECT_FALSE(state.selection.active);
          break;
        case Meanwhile::Discard:
        case Meanwhile::CloseDisplay:
          EXPECT_EQ(state.displayWindow, 0);
          EXPECT_EQ(state.currentImage, 0);
          EXPECT_EQ(state.floatingRegion, 0);
          break;
        case Meanwhile::LiftRegion:
          EXPECT_TRUE(PixelsOf(state.currentImage) == PatternPixels(true));
          EXPECT_EQ(state.mouseMode, kMouseMovingRegion);
          EXPECT_NE(lifted, 0);
          EXPECT_EQ(state.floatingRegion, lifted);
          EXPECT_EQ(PixelOf(state.floatingRegion, 0, 0), Pattern(kSelection.left, kSelection.top));
          break;
      }
      // Nothing of the command is left once the document is gone.
      editor.Command(14);
      ASSERT_TRUE(editor.Run());
      EXPECT_EQ(editor.Heap().BlockCount(), blocksWithoutDocument);
    }
  }
}

}  // namespace
}  // namespace kavora::testing
