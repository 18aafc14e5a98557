// Input for the text command tests: the font dialog answered through its
// lists and buttons, and a whole text command run with its two answers.
#pragma once

#include <string>

#include "effects/text_effect_command.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/user/system_text.h"
#include "platform/user/window.h"
#include "tests/app/compose_driver.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {

// How the font dialog is answered, and what it showed.
struct FontAnswer {
  int styleRow = -1;   // 0 標準, 1 斜体, 2 太字, 3 太字 斜体; -1 untouched
  int colourRow = -1;  // -1 untouched
  int button = win::IDC_DIALOG_OK;
};
struct FontDialogSeen {
  bool shown = false;
  win::HWND owner = 0;
  std::string colour;  // the selected colour's name
};

inline win::HWND FontDialog() { return win::FindWindow(win::kFontDialogClass, nullptr); }

inline void ClickFontDialogPoint(EditorHarness& editor, win::HWND window, win::POINT client) {
  const win::POINT p = editor.ScreenOfClient(window, client);
  editor.Session().InjectClick(p.x, p.y);
}

inline void ClickFontDialogRow(EditorHarness& editor, win::HWND list, int row) {
  const int height = win::SystemTextHeight();
  ClickFontDialogPoint(editor, list, {20, row * height + height / 2});
}

inline std::string SelectedRowText(win::HWND list) {
  const auto row = static_cast<win::WPARAM>(win::SendMessage(list, win::LB_GETCURSEL, 0, 0));
  std::string text(static_cast<std::size_t>(win::SendMessage(list, win::LB_GETTEXTLEN, row, 0)), '\0');
  win::SendMessage(list, win::LB_GETTEXT, row, reinterpret_cast<win::LPARAM>(text.data()));
  return text;
}

// Queues the answers to the font dialog.
inline void AnswerFontDialog(EditorHarness& editor, const FontAnswer& answer, FontDialogSeen* seen = nullptr) {
  editor.Then([&editor, answer, seen] {
    const win::HWND dialog = FontDialog();
    ASSERT_NE(dialog, 0) << "no font dialog";
    if (seen != nullptr) {
      seen->shown = true;
      seen->owner = win::GetWindow(dialog, win::GW_OWNER);
      seen->colour = SelectedRowText(win::GetDlgItem(dialog, win::IDC_FONT_COLOR));
    }
    if (answer.styleRow >= 0)
      ClickFontDialogRow(editor, win::GetDlgItem(dialog, win::IDC_FONT_STYLE), answer.styleRow);
    if (answer.colourRow >= 0)
      ClickFontDialogRow(editor, win::GetDlgItem(dialog, win::IDC_FONT_COLOR), answer.colourRow);
  });
  editor.Then([&editor, answer] {
    const win::HWND button = win::GetDlgItem(FontDialog(), answer.button);
    ASSERT_NE(button, 0);
    ClickFontDialogPoint(editor, button, CentreOf(button));
  });
}

// Runs the text command of mode t with the text and the font answer; its result.
inline int RunTextCommand(EditorHarness& editor, int t, const std::string& text, const FontAnswer& font = {},
                          FontDialogSeen* seen = nullptr) {
  int result = -1;
  editor.Then([&editor, &result, t] { result = TextEffectCommand(editor.State().displayWindow, t); });
  AnswerTextPanel(editor, text);
  AnswerFontDialog(editor, font, seen);
  editor.Run();
  return result;
}

}  // namespace kavora::testing
