// Steps that act as a person does on whatever the screen shows: each looks
// for the window it needs when its turn comes and does nothing when that
// window is not there (a refused request kept it from opening, a random
// session closed it).
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "editor/editor_state.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {

inline void AnswerFileDialogIfOpen(EditorHarness& editor, const std::string& name) {
  editor.Then([&editor, name] {
    if (win::FindWindow(win::kFileDialogClass, nullptr) == 0) return;
    win::Session& session = editor.Session();
    session.InjectKeyStroke(win::VK_END);
    session.InjectKey(win::VK_SHIFT, true);
    session.InjectKeyStroke(win::VK_HOME);
    session.InjectKey(win::VK_SHIFT, false);
    session.InjectText((editor.Folder() / name).string());
    session.InjectKeyStroke(win::VK_RETURN);
  });
}

inline void ClickIfThere(EditorHarness& editor, const std::function<win::HWND()>& control) {
  editor.Then([&editor, control] {
    const win::HWND c = control();
    if (c == 0 || !win::IsWindowVisible(c)) return;
    const win::POINT p = editor.ScreenOfClient(c, CentreOf(c));
    editor.Session().InjectClick(p.x, p.y);
  });
}

inline void ClickPanelButton(EditorHarness& editor, PanelKind kind, int id) {
  ClickIfThere(editor, [&editor, kind, id] {
    const win::HWND panel = editor.State().panels[kind];
    return panel != 0 ? win::GetDlgItem(panel, id) : win::HWND{0};
  });
}

inline void TypeIntoPanelField(EditorHarness& editor, PanelKind kind, int id, const std::string& text) {
  ClickPanelButton(editor, kind, id);
  editor.Then([&editor, kind, text] {
    if (editor.State().panels[kind] != 0) editor.Session().InjectText(text);
  });
}

// Closes the panel through its system menu, as a person does.
inline void ClosePanel(EditorHarness& editor, PanelKind kind) {
  editor.Then([&editor, kind] {
    const win::HWND panel = editor.State().panels[kind];
    if (panel != 0 && win::IsWindowVisible(panel)) editor.ClickSystemClose(panel);
  });
}

// A drag with the left button between two client points of the display
// window, each kept inside its client area (a smaller picture than the
// points were chosen for must not send the press to another window); no
// drag when another window covers either point.
inline void DragInDisplay(EditorHarness& editor, win::POINT from, win::POINT to) {
  editor.Then([&editor, from, to] {
    const win::HWND display = editor.State().displayWindow;
    if (display == 0) return;
    win::RECT client;
    win::GetClientRect(display, &client);
    if (client.right < 1 || client.bottom < 1) return;
    const auto inside = [&client](win::POINT p) {
      return win::POINT{std::clamp<int>(p.x, 0, client.right - 1), std::clamp<int>(p.y, 0, client.bottom - 1)};
    };
    win::Session& session = editor.Session();
    const win::POINT a = editor.ScreenOfClient(display, inside(from));
    const win::POINT b = editor.ScreenOfClient(display, inside(to));
    if (win::WindowFromPoint(a) != display || win::WindowFromPoint(b) != display) return;
    session.InjectMouseMove(a.x, a.y);
    session.InjectMouseButton(win::MouseButton::Left, true, a.x, a.y);
    for (int i = 1; i <= 4; ++i) session.InjectMouseMove(a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
    session.InjectMouseButton(win::MouseButton::Left, false, b.x, b.y);
  });
}

}  // namespace kavora::testing
