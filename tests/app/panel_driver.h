// Person-like input for the parameter panels in the application tests:
// clicks on a bar's arrows and page areas, thumb drags, button clicks and
// typing into fields; and a stand-in for the two distribution windows that
// records the refresh notices with what the screen showed at that moment.
#pragma once

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "platform/controls/scroll_bar.h"
#include "platform/controls/scroll_bar_geometry.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "tests/app/editor_harness.h"

namespace kavora::testing {

inline win::RECT ClientRectOf(win::HWND hwnd) {
  win::RECT r;
  win::GetClientRect(hwnd, &r);
  return r;
}

inline win::POINT CentreOf(win::HWND hwnd) {
  const win::RECT r = ClientRectOf(hwnd);
  return {r.right / 2, r.bottom / 2};
}

// A horizontal bar's metrics from its client size.
inline win::ScrollBarMetrics BarMetrics(win::HWND bar) {
  const win::RECT r = ClientRectOf(bar);
  return {r.right, r.bottom};
}

// Where the bar's thumb stands now.
inline win::ScrollThumb ThumbOf(win::HWND bar) {
  int min = 0;
  int max = 0;
  win::GetScrollRange(bar, win::SB_CTL, &min, &max);
  return win::ThumbAt(BarMetrics(bar), min, max, win::GetScrollPos(bar, win::SB_CTL));
}

inline win::POINT BarPoint(int along, win::HWND bar) { return {along, ClientRectOf(bar).bottom / 2}; }

enum class BarSpot { LeftArrow, RightArrow, LeftPage, RightPage };

// A click on one part of a horizontal bar, found from its geometry.
inline void ClickBar(EditorHarness& editor, win::HWND bar, BarSpot spot) {
  editor.Then([&editor, bar, spot] {
    const win::ScrollBarMetrics m = BarMetrics(bar);
    const win::ScrollThumb thumb = ThumbOf(bar);
    const int arrow = win::ScrollArrowSize(m);
    int along = 0;
    switch (spot) {
      case BarSpot::LeftArrow: along = arrow / 2; break;
      case BarSpot::RightArrow: along = m.length - arrow / 2 - 1; break;
      case BarSpot::LeftPage: along = (arrow + thumb.offset) / 2; break;
      case BarSpot::RightPage: along = (thumb.offset + thumb.size + m.length - arrow) / 2; break;
    }
    win::POINT p = BarPoint(along, bar);
    win::ClientToScreen(bar, &p);
    editor.Session().InjectClick(p.x, p.y);
  });
}

// Drags the thumb of a horizontal bar past one of its ends.
inline void DragThumbToEnd(EditorHarness& editor, win::HWND bar, bool right) {
  editor.Then([&editor, bar, right] {
    const win::ScrollBarMetrics m = BarMetrics(bar);
    const win::ScrollThumb thumb = ThumbOf(bar);
    win::POINT from = BarPoint(thumb.offset + thumb.size / 2, bar);
    win::POINT to = BarPoint(right ? m.length + 40 : -40, bar);
    win::ClientToScreen(bar, &from);
    win::ClientToScreen(bar, &to);
    editor.Session().InjectMouseMove(from.x, from.y);
    editor.Session().InjectMouseButton(win::MouseButton::Left, true, from.x, from.y);
    for (int i = 1; i <= 4; ++i) {
      editor.Session().InjectMouseMove(from.x + (to.x - from.x) * i / 4, from.y);
    }
    editor.Session().InjectMouseButton(win::MouseButton::Left, false, to.x, to.y);
  });
}

inline void ClickButton(EditorHarness& editor, win::HWND button) { editor.ClickClient(button, CentreOf(button)); }

// Clicks into the field, selects its whole text and types text over it.
inline void TypeInto(EditorHarness& editor, win::HWND field, const std::string& text) {
  editor.ClickClient(field, CentreOf(field));
  editor.Then([&editor, text] {
    editor.Session().InjectKeyStroke(win::VK_HOME);
    editor.Session().InjectKey(win::VK_SHIFT, true);
    editor.Session().InjectKeyStroke(win::VK_END);
    editor.Session().InjectKey(win::VK_SHIFT, false);
    if (text.empty()) {
      editor.Session().InjectKeyStroke(win::VK_DELETE);
    } else {
      editor.Session().InjectText(text);
    }
  });
}

// A key with Shift held.
inline void ShiftKey(EditorHarness& editor, win::UINT key) {
  editor.Then([&editor, key] {
    editor.Session().InjectKey(win::VK_SHIFT, true);
    editor.Session().InjectKeyStroke(key);
    editor.Session().InjectKey(win::VK_SHIFT, false);
  });
}

// Two hidden windows in the distribution windows' slots that record the
// refresh notices (with the screen pixel at probe and the panel slots at
// that moment).
class NoticeRecorder {
 public:
  struct Notice {
    int command = 0;
    Rgb screen;
    PanelRegistry panels;  // the slots at that moment
  };

  NoticeRecorder(EditorHarness& editor, win::POINT probe) : editor_(editor), probe_(probe) {
    Active() = this;
    EditorState& state = editor.State();
    const PanelKind kinds[] = {PanelKind::RgbDistribution, PanelKind::YshDistribution};
    for (const PanelKind kind : kinds) {
      const win::HWND window = win::CreateWindowEx(0, "KavPopupWClass", "", win::WS_POPUP, 0, 0, 10, 10,
                                                   state.mainWindow, 0, state.instance, nullptr);
      state.panels.procedures[static_cast<std::size_t>(kind)] = Procedure;
      state.panels[kind] = window;
    }
  }
  ~NoticeRecorder() { Active() = nullptr; }
  NoticeRecorder(const NoticeRecorder&) = delete;
  NoticeRecorder& operator=(const NoticeRecorder&) = delete;

  std::vector<Notice>& Notices() { return notices_; }
  std::vector<int> Commands() const {
    std::vector<int> commands;
    for (const Notice& n : notices_) commands.push_back(n.command);
    return commands;
  }

 private:
  static NoticeRecorder*& Active() {
    static NoticeRecorder* active = nullptr;
    return active;
  }
  static win::LRESULT Procedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    NoticeRecorder* self = Active();
    if (message == win::WM_COMMAND && self != nullptr) {
      self->notices_.push_back({static_cast<int>(wParam),
                                ScreenPixel(self->editor_.Session(), self->probe_.x, self->probe_.y),
                                self->editor_.State().panels});
      return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
  }

  EditorHarness& editor_;
  win::POINT probe_;
  std::vector<Notice> notices_;
};

// The refresh notice pair sent once.
inline const std::vector<int> kOneNotice{5491, 5591};

}  // namespace kavora::testing

namespace kavora::testing {

// Writes a w x h image of colour(x, y) and opens it through the menu.
inline void LoadImageOf(EditorHarness& editor, int width, int height, const std::function<Rgb(int, int)>& colour) {
  const std::filesystem::path path = editor.Folder() / "image.bmp";
  WriteTestBmp(path, width, height, colour);
  editor.ChooseMenu({"ファイル", "画像読込(BMP)"});
  editor.AnswerFileDialog(path.string());
  editor.Run();
}

// Inverts the picture through the menu: afterwards the undo image holds
// the picture as it was, so a later command's snapshot can be told apart.
inline void InvertThroughMenu(EditorHarness& editor) {
  editor.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "画像反転"});
  editor.Run();
}

inline std::function<Rgb(int, int)> Uniform(Rgb colour) {
  return [colour](int, int) { return colour; };
}

// Every pixel of an image, row by row from the top.
inline std::vector<Rgb> PixelsOf(ImageBlock image) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  GetImageSize(image, width, height);
  std::vector<Rgb> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(PixelOf(image, x, y));
  }
  return pixels;
}

// The screen point showing image pixel (x, y) of the display window.
inline win::POINT ScreenOfImage(EditorHarness& editor, int x, int y) {
  return editor.ScreenOfClient(editor.State().displayWindow, {x, y});
}

// How many windows of the panel class are on the screen.
inline int CountPanelWindows() {
  int windows = 0;
  win::ForEachTopLevelWindow([&windows](win::HWND h) {
    if (win::GetClassName(h) == "KavPopupWClass") ++windows;
    return true;
  });
  return windows;
}

inline win::SIZE ImageSizeOf(ImageBlock image) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  GetImageSize(image, width, height);
  return {width, height};
}

inline void Select(EditorState& state, int x, int y, int width, int height) {
  state.selection = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(width),
                     static_cast<std::int16_t>(height), true};
}

}  // namespace kavora::testing
