// The editor driven by input scripts, as `kavora --input FILE` drives it:
// each phase is a script played through the program's idle path; between
// phases the test looks at the program and aims the next clicks.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/startup.h"
#include "effects/text_input_panel.h"
#include "ops/panel_math/filter_cells.h"
#include "platform/gdi/png_file.h"
#include "platform/gdi/surface.h"
#include "platform/script/input_script.h"
#include "platform/script/input_script_player.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/menu.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "tests/app/editor_harness.h"
#include "tests/app/menu_points.h"

namespace kavora::testing {
namespace {

std::string Point(win::POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Fixture that starts an editor for each test and plays scripts into it. Tests give Play their
// phases as functions and use the point helpers inside them, so a click is aimed at the windows
// and menus that exist when its phase begins.
class InputScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(h_.Start(), 1);
    image_ = h_.Folder() / "in.bmp";
    // Both products stay within a byte at the far corner: 63 * 3 = 189 and 47 * 5 = 235. The file
    // is only written here; a test that needs a document loads it itself.
    WriteTestBmp(image_, 64, 48, [](int x, int y) { return Rgb{x * 3, y * 5, 100}; });
  }

  void LoadImage() {
    h_.Command(11);
    h_.AnswerFileDialog(image_.string());
    h_.Run();
    // A failed ASSERT leaves only this helper, so the calling test still runs on.
    ASSERT_NE(State().displayWindow, 0);
  }

  // Plays the phases in order: each returns a script, built when the one
  // before has been played out. Returns the program's quit code, if any.
  std::optional<int> Play(std::deque<std::function<std::string()>> phases) {
    std::unique_ptr<win::InputScriptPlayer> player;
    // True as long as a player reports more to do. A finished player makes way for the next phase
    // within the same call; a failed one stays in place and the remaining phases are never built.
    auto idle = [&]() -> bool {
      for (;;) {
        if (player && player->OnIdle()) return true;
        if (player && !player->Failure().empty()) return false;
        if (phases.empty()) return false;
        // The phase function is called here and not earlier, so it sees the state the previous
        // script left behind.
        win::ScriptParseResult parsed = win::ParseInputScript(phases.front()(), "phase", {1024, 768});
        phases.pop_front();
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        player = std::make_unique<win::InputScriptPlayer>(h_.Session(), parsed.script);
        player->SetMainWindow(State().mainWindow);
      }
    };
    h_.Session().SetIdleHook(idle);
    for (;;) {
      win::MSG msg;
      while (win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE)) {
        // Quitting returns at once and leaves failure_ untouched, so a test that expects the
        // program to end checks the returned code instead.
        if (msg.message == win::WM_QUIT) return static_cast<int>(msg.wParam);
        HandleLoopMessage(State(), msg);
      }
      // Called only with the message queue drained, so what one step posted is handled before the
      // next. False means that the phases are used up or one has failed.
      if (!idle()) break;
    }
    failure_ = player ? player->Failure() : std::string();
    return std::nullopt;
  }

  win::POINT Bar(const std::string& prefix) { return MenuBarItemPoint(h_.Session(), State().mainWindow, prefix); }
  win::HMENU BarMenu(const std::string& prefix) {
    const win::HMENU bar = win::GetMenu(State().mainWindow);
    return win::GetSubMenu(bar, MenuItemIndex(bar, prefix));
  }
  win::POINT Item(win::HMENU menu, const std::string& prefix) { return DropDownItemPoint(h_.Session(), menu, prefix); }
  win::POINT DisplayPoint(win::POINT client) { return h_.ScreenOfClient(State().displayWindow, client); }
  EditorState& State() { return h_.State(); }

  EditorHarness h_;
  std::filesystem::path image_;
  std::string failure_;
};

TEST_F(InputScriptTest, MenusAreOpenedAndChosenByClicks) {
  Play({
      [&] { return "click " + Point(Bar("ファイル")) + "\n"; },
      [&] { return "click " + Point(Item(BarMenu("ファイル"), "画像読込")) + "\n"; },
      [&] { return "expect-window KavFileDialog\ntype " + image_.string() + "\nkey enter\n"; },
      [&] { return "expect-window KavDispWClass\nclick " + Point(Bar("機能１")) + "\n"; },
      [&] { return "click " + Point(Item(BarMenu("機能１"), "画像反転")) + "\n"; },
  });
  EXPECT_EQ(failure_, "");
  ASSERT_NE(State().currentImage, 0);
  // The file has (30, 20, 100) at (10, 4), so the inverted pixel is (225, 235, 155).
  EXPECT_EQ(PixelOf(State().currentImage, 10, 4), (Rgb{255 - 30, 255 - 20, 255 - 100}));
}

TEST_F(InputScriptTest, TheSelectionOutlineBlinksBetweenTwoScreenshots) {
  LoadImage();
  const std::string first = (h_.Folder() / "first.png").string();
  const std::string second = (h_.Folder() / "second.png").string();
  const win::POINT from = DisplayPoint({8, 6});
  const win::POINT to = DisplayPoint({48, 36});
  Play({[&] {
    return "drag " + Point(from) + " " + Point(to) + "\nscreenshot " + first + "\nwait 300\nscreenshot " + second +
           "\n";
  }});
  ASSERT_TRUE(State().selection.active);
  win::Surface a, b;
  ASSERT_TRUE(win::ReadPng(first, a));
  ASSERT_TRUE(win::ReadPng(second, b));
  const auto at = [](const win::Surface& s, int x, int y) {
    return s.pixels[static_cast<std::size_t>(y * s.width + x)];
  };
  // Walks the top edge of the dragged rectangle. Columns that are equal in both screenshots are
  // passed over, and one that differs must have changed from red to black or back.
  int swapped = 0;
  for (int x = from.x; x <= to.x; ++x) {
    const std::uint32_t p = at(a, x, from.y);
    const std::uint32_t q = at(b, x, from.y);
    if (p == q) continue;
    const bool redBlack = (p == 0xFF0000 && q == 0x000000) || (p == 0x000000 && q == 0xFF0000);
    EXPECT_TRUE(redBlack) << std::hex << p << " -> " << q << " at x " << std::dec << x;
    ++swapped;
  }
  // The drag is 48 - 8 = 40 pixels wide, so at least 21 of the 41 columns must have changed; a
  // still outline would fail here.
  EXPECT_GT(swapped, (to.x - from.x) / 2);
  // Inside the outline nothing blinks.
  for (int y = from.y + 2; y < to.y - 1; ++y) EXPECT_EQ(at(a, from.x + 10, y), at(b, from.x + 10, y)) << y;
}

TEST_F(InputScriptTest, JapaneseTextIsTypedIntoTheTextField) {
  LoadImage();
  h_.Drag(State().displayWindow, {4, 4}, {60, 40});
  h_.Run();
  std::string typed;
  // Looks the panel up by its caption at each call, since it does not exist yet when this is
  // defined; 0 without a panel.
  const auto field = [] {
    win::HWND panel = win::FindWindow(nullptr, "文字列入力");
    return panel != 0 ? win::GetDlgItem(panel, kTextInputField) : win::HWND{0};
  };
  Play({
      [&] { return "click " + Point(Bar("機能４")) + "\n"; },
      [&] { return "click " + Point(Item(BarMenu("機能４"), "凸合成")) + "\n"; },
      [&] { return "expect-window KavPopupWClass 文字列入力\ntype 浮彫り\n"; },
      [&] {
        // Read while the panel is still open: the script returned next closes it, and the text
        // could not be fetched afterwards.
        typed = win::GetWindowText(field());
        return std::string("key esc\n");
      },
  });
  EXPECT_EQ(failure_, "");
  EXPECT_EQ(typed, "浮彫り");
  EXPECT_EQ(win::FindWindow(nullptr, "文字列入力"), 0);
}

TEST_F(InputScriptTest, TabMovesBetweenTheCustomFilterFieldsThroughTheKeyTable) {
  LoadImage();
  int before = 0, afterTab = 0, afterBack = 0;
  const auto focusId = [] { return win::GetDlgCtrlID(win::GetFocus()); };
  Play({
      [&] { return "click " + Point(Bar("機能１")) + "\n"; },
      [&] { return "click " + Point(Item(BarMenu("機能１"), "フィルター")) + "\n"; },
      [&] {
        const win::HMENU filters = win::GetSubMenu(BarMenu("機能１"), MenuItemIndex(BarMenu("機能１"), "フィルター"));
        return "click " + Point(Item(filters, "カスタム")) + "\n";
      },
      [&] {
        // Each phase reads the focus left by the script before it, then returns the next key. The
        // last phase exists only for its reading and plays an empty script.
        before = focusId();
        return std::string("key tab\n");
      },
      [&] {
        afterTab = focusId();
        return std::string("key tab shift\n");
      },
      [&] {
        afterBack = focusId();
        return std::string();
      },
  });
  EXPECT_EQ(failure_, "");
  ASSERT_NE(State().panels[PanelKind::CustomFilter], 0);
  constexpr int kFirstField = 5350;
  ASSERT_GE(before, kFirstField);
  // Control ids count up from kFirstField, so the difference is the cell index that NextFilterCell
  // takes and returns.
  EXPECT_EQ(afterTab, kFirstField + NextFilterCell(901, before - kFirstField));
  EXPECT_EQ(afterBack, before);
}

TEST_F(InputScriptTest, AFailedCheckEndsTheProgramWithCodeThree) {
  // No image is loaded, so the second check finds no display window. If the program did not quit,
  // Play would return nullopt, which is not equal to 3.
  EXPECT_EQ(Play({[] { return std::string("expect-window KavMainWClass\nexpect-window KavDispWClass\n"); }}), 3);
}

}  // namespace
}  // namespace kavora::testing
