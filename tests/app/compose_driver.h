// Input for the compositing and region tests: a selection dragged with the
// mouse, a waiting region dropped with it, and answers to the text input
// panel through its own controls.
#pragma once

#include <string>

#include "editor/editor_state.h"
#include "effects/text_input_panel.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"

namespace kavora::testing {

// Clears any selection (so that the press cannot land in it) and drags
// the selection (x, y, width, height) in the display window (its scroll
// origin at 0, 0).
inline void SelectRegion(EditorHarness& editor, int x, int y, int width, int height) {
  editor.Command(23);
  editor.Run();
  editor.Drag(editor.State().displayWindow, {x, y}, {x + width, y + height});
  editor.Run();
}

// Drops a waiting region: presses on the display window, moves the
// region's corner to client point to and releases there.
inline void DropAt(EditorHarness& editor, win::POINT to) {
  const win::HWND display = editor.State().displayWindow;
  editor.Press(display, {1, 1});
  editor.Then([&editor, display, to] {
    const win::POINT p = editor.ScreenOfClient(display, to);
    editor.Session().InjectMouseMove(p.x, p.y);
  });
  editor.Release(display, to);
  editor.Run();
}

// Clicks the centre of a control of the open text input panel.
inline void ClickTextPanelControl(EditorHarness& editor, int id) {
  editor.Then([&editor, id] {
    const win::HWND panel = editor.State().panels[PanelKind::StringInput];
    ASSERT_NE(panel, 0) << "no text input panel";
    const win::HWND control = win::GetDlgItem(panel, id);
    win::RECT r;
    win::GetClientRect(control, &r);
    const win::POINT p = editor.ScreenOfClient(control, {r.right / 2, r.bottom / 2});
    editor.Session().InjectClick(p.x, p.y);
  });
}

// Types text into the open panel's field (which has the keyboard) and
// presses the button id ("O K" unless told).
inline void AnswerTextPanel(EditorHarness& editor, const std::string& text, int id = kTextInputOk) {
  editor.Then([&editor, text] {
    ASSERT_NE(editor.State().panels[PanelKind::StringInput], 0) << "no text input panel";
    if (!text.empty()) editor.Session().InjectText(text);
  });
  ClickTextPanelControl(editor, id);
}

}  // namespace kavora::testing
