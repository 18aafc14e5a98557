// Accelerator tables: the filter panel's key table, with and without Shift.
#include <vector>

#include "platform/user/accelerator.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

// The modifier is part of the match: Tab and Shift+Tab are different commands, Left and Right
// exist only with Shift, and Return only without it.
const std::vector<ACCEL> kTable = {
    {FVIRTKEY, VK_TAB, 901},
    {FVIRTKEY | FSHIFT, VK_TAB, 902},
    {FVIRTKEY, VK_DOWN, 903},
    {FVIRTKEY | FSHIFT, VK_DOWN, 904},
    {FVIRTKEY, VK_UP, 905},
    {FVIRTKEY | FSHIFT, VK_UP, 906},
    {FVIRTKEY | FSHIFT, VK_LEFT, 907},
    {FVIRTKEY | FSHIFT, VK_RIGHT, 908},
    {FVIRTKEY, VK_RETURN, 909},
    {FVIRTKEY, VK_F1, 951},
};

class AcceleratorTest : public SessionTest {
 protected:
  void SetUp() override {
    RegisterAcceleratorResource("REDARAZCTL", kTable);
    table_ = LoadAccelerators(1, "REDARAZCTL");
    panel_ = MakeWindow("カスタムフィルター", WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 200, 200});
    other_ = MakeWindow("display", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 600, 300});
    // Notes commands and key presses together with the window they reached, then lets the default
    // handling go on. The tests tell from the window whether a key was turned into a command or
    // passed through.
    TestHandler() = [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == WM_COMMAND) commands_.push_back({h, static_cast<UINT>(w)});
      if (m == WM_KEYDOWN) keysReached_.push_back({h, static_cast<UINT>(w)});
      return DefWindowProc(h, m, w, l);
    };
  }
  // The main loop of the program: every message first offered to the table.
  void RunLoop() {
    MSG msg;
    // PeekMessage does not wait, so the loop ends as soon as the queue is empty and the test can
    // look at the result.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      // A translated key is used up here. If it were dispatched too, the focused window would also
      // get it.
      if (TranslateAccelerator(panel_, table_, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  HACCEL table_ = 0;
  HWND panel_ = 0;
  HWND other_ = 0;
  std::vector<std::pair<HWND, UINT>> commands_;
  std::vector<std::pair<HWND, UINT>> keysReached_;
};

TEST_F(AcceleratorTest, KeysBecomeThePanelsCommandsWhereverTheFocusIs) {
  struct Case {
    bool shift;
    UINT key;
    int command;  // 0: not in the table
  };
  const Case cases[] = {{false, VK_TAB, 901},    {true, VK_TAB, 902}, {false, VK_DOWN, 903}, {true, VK_DOWN, 904},
                        {false, VK_UP, 905},     {true, VK_UP, 906},  {true, VK_LEFT, 907},  {true, VK_RIGHT, 908},
                        {false, VK_RETURN, 909}, {false, VK_F1, 951}, {false, VK_LEFT, 0},   {false, VK_RIGHT, 0},
                        {true, VK_RETURN, 0}};
  // The focus is deliberately not on the panel, since the commands must go to the window given to
  // TranslateAccelerator and not to the one the key was meant for.
  SetFocus(other_);
  for (const Case& c : cases) {
    commands_.clear();
    keysReached_.clear();
    // Shift is held around the stroke and released again, so that it does not carry over into the
    // next case.
    if (c.shift) session_->InjectKey(VK_SHIFT, true);
    session_->InjectKeyStroke(c.key);
    if (c.shift) session_->InjectKey(VK_SHIFT, false);
    RunLoop();
    if (c.command != 0) {
      // Comparing the whole list also proves that the press and release of the key give just one
      // command.
      EXPECT_EQ(commands_, (std::vector<std::pair<HWND, UINT>>{{panel_, static_cast<UINT>(c.command)}})) << c.key;
      EXPECT_EQ(std::count(keysReached_.begin(), keysReached_.end(), std::make_pair(other_, c.key)), 0) << c.key;
    } else {
      EXPECT_TRUE(commands_.empty()) << c.key;
      // Counted by window and key, because in the shifted cases the Shift key may leave an entry
      // in the same list.
      EXPECT_EQ(std::count(keysReached_.begin(), keysReached_.end(), std::make_pair(other_, c.key)), 1) << c.key;
    }
  }
}

TEST_F(AcceleratorTest, CommandCarriesTheAcceleratorMark) {
  std::vector<LPARAM> params;
  // Replaces the handler set in SetUp, as here the lParam matters and not the window.
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_COMMAND) params.push_back(l);
    return DefWindowProc(h, m, w, l);
  };
  // Built by hand and never queued, so TranslateAccelerator is tested without the loop; Shift is
  // not held.
  MSG msg;
  msg.hwnd = other_;
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_RETURN;
  EXPECT_TRUE(TranslateAccelerator(panel_, table_, &msg));
  // The 1 in the high word marks a command that came from an accelerator.
  EXPECT_EQ(params, (std::vector<LPARAM>{MAKELPARAM(0, 1)}));
  msg.message = WM_KEYUP;
  // Only the press is translated; a release of the same key is left to the caller.
  EXPECT_FALSE(TranslateAccelerator(panel_, table_, &msg));
  EXPECT_TRUE(DestroyAcceleratorTable(table_));
  msg.message = WM_KEYDOWN;
  // The same press that worked above no longer matches once the table is destroyed, and the old
  // handle is simply refused.
  EXPECT_FALSE(TranslateAccelerator(panel_, table_, &msg));
}

}  // namespace
}  // namespace win::testing
