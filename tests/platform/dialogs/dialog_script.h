// Drives a modal dialog from a test: each step runs when the dialog's loop
// has nothing left to do (the headless backend's idle hook), so a step
// sees the dialog as the previous steps left it.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/controls/control_test_window.h"
#include "platform/controls/list_box.h"
#include "platform/user/system_text.h"

namespace win {

class DialogTest : public ControlTest {
 protected:
  using Step = std::function<void()>;

  // Installs the steps; a dialog started afterwards runs them in order.
  void Script(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    session_.SetIdleHook([this] {
      if (next_ >= steps_.size()) return false;
      steps_[next_++]();
      return true;
    });
  }
  bool AllStepsRan() const { return next_ == steps_.size(); }

  // With $KAVORA_SCREENSHOT_DIR set, a PNG of the screen (without the test's
  // own parent window) for a person to look at.
  void ScreenshotIfAsked(const std::string& name) {
    const char* dir = std::getenv("KAVORA_SCREENSHOT_DIR");
    if (dir == nullptr) return;
    ShowWindow(parent_, SW_HIDE);
    session_.PumpUntilIdle();
    EXPECT_TRUE(session_.WriteScreenshot(std::string(dir) + "/" + name));
  }

  // Input for the steps: queued only, the dialog's loop takes it.
  void QueueClick(HWND hwnd, int x, int y) {
    POINT p = ScreenOf(hwnd, x, y);
    session_.InjectClick(p.x, p.y);
  }
  void QueueDoubleClick(HWND hwnd, int x, int y) {
    QueueClick(hwnd, x, y);
    QueueClick(hwnd, x, y);
  }
  // The middle of a list box's row.
  void QueueRowClick(HWND list, int row, bool twice = false) {
    int height = SystemTextHeight();
    if (twice) QueueDoubleClick(list, 20, row * height + height / 2);
    else QueueClick(list, 20, row * height + height / 2);
  }
  void QueueText(const char* text) { session_.InjectText(text); }
  void QueueKey(UINT key) { session_.InjectKeyStroke(key); }

  static std::vector<std::string> Items(HWND list) {
    std::vector<std::string> items;
    int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), '\0');
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      items.push_back(text);
    }
    return items;
  }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

}  // namespace win
