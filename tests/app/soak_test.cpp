// A long session of random but valid work from a fixed seed: menu
// commands, panel values, drags, keys, waits, loads and saves of small
// pictures. Memory must stay flat: no block without an owner at any
// checkpoint, the process's resident size at the end within 5 % of its
// size after the first tenth of the work, and the debug log within its
// 32 767 lines. ctest plays a short form; KAVORA_SOAK_ACTIONS=10000 plays
// the long one by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "debuglog/debug_window.h"
#include "editor/editor_state.h"
#include "platform/controls/list_box.h"
#include "platform/user/menu_drop_down.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/message_box_recorder.h"
#include "tests/app/panel_driver.h"
#include "tests/app/window_seeking_steps.h"

namespace kavora::testing {
namespace {

// Each Soak starts its generator here, so a failure at some action comes back at the same action
// in the next run of the same length. The distribution in Pick is left to the standard library, so
// another library may draw other work from the same seed.
constexpr unsigned kSeed = 20261220;
const std::string kFilters = "機能１(ﾌｨﾙﾀ－)";

// The variable is read as a decimal number. Give it at least 10: the checkpoint is a tenth of the
// count, and the loop counts from 1.
std::size_t ActionCount() {
  const char* value = std::getenv("KAVORA_SOAK_ACTIONS");
  return value != nullptr ? std::strtoul(value, nullptr, 10) : 600;
}

// The first two numbers in statm are the total and the resident size in pages, so the second is
// multiplied by the page size: 2560 pages of 4096 bytes are 10 MiB.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Blocks that nothing of the document holds.
std::size_t OwnerlessBlocks(EditorHarness& editor) {
  const EditorState& s = editor.State();
  std::size_t owned = 0;
  // A handle of 0 means the slot is empty, so each filled slot counts as one owned block. With a
  // current and an undo image, 2 blocks are owned, and a third live block is reported as 1 without
  // an owner.
  for (const ImageBlock b : {s.currentImage, s.undoImage, s.floatingRegion, s.floatingPreview}) owned += b != 0;
  const std::size_t live = editor.Heap().BlockCount();
  // Both counts are unsigned, so a plain subtraction would wrap to a huge number if fewer blocks
  // were live than slots filled.
  return live > owned ? live - owned : 0;
}

// Draws one action at a time and hands its steps to the harness, which carries them out in Run.
// Handles that appear only during the work, such as a panel's, must therefore be looked up inside
// a step, not while the steps are being put together.
class Soak {
 public:
  explicit Soak(EditorHarness& editor) : editor_(editor), random_(kSeed) {}

  void Act() {
    switch (Pick(10)) {
      case 0: Load(); break;
      case 1: Save(); break;
      case 2: Command(); break;
      case 3: Command(); break;
      case 4: Panel(); break;
      case 5: DragInDisplay(editor_, Point(), Point()); break;
      case 6: RegionMove(); break;
      case 7: Key(); break;
      case 8: editor_.Then([this] { editor_.Session().AdvanceClock(static_cast<win::DWORD>(Pick(900))); }); break;
      default: Menu({"編集", "取り消し"}); break;
    }
    // A press in the selection opens the display's pop-up menu: the person
    // closes it.
    editor_.Then([this] {
      if (win::FindWindow(win::kMenuDropDownClass, nullptr) != 0) editor_.Session().InjectKeyStroke(win::VK_ESCAPE);
    });
    // The steps run to their end before the next action is drawn, so the test's checks between
    // actions see finished work.
    editor_.Run();
  }

 private:
  // The distribution includes both ends, hence n - 1: Pick(10) gives 0 to 9. n must be at least 1.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // x runs from 0 to 69 and y from 0 to 49, while Load makes pictures of 8 to 67 by 8 to 47, so
  // some points fall outside the picture.
  win::POINT Point() { return {Pick(70), Pick(50)}; }
  void Menu(const std::vector<std::string>& path) { editor_.ChooseMenu(path); }

  void Load() {
    const std::string name = "soak" + std::to_string(Pick(3)) + ".bmp";
    // The file is written at once, before the menu step that leads to it runs. With three names,
    // later loads find the same name holding a picture of another size.
    WriteTestBmp(editor_.Folder() / name, 8 + Pick(60), 8 + Pick(40), Pattern);
    Menu({"ファイル", "画像読込(BMP)"});
    AnswerFileDialogIfOpen(editor_, name);
  }

  void Save() {
    Menu({"ファイル", "画像保存(BMP)"});
    AnswerFileDialogIfOpen(editor_, "saved" + std::to_string(Pick(2)) + ".bmp");
  }

  void Command() {
    static const std::vector<std::vector<std::string>> commands = {
        {kFilters, "画像反転"},
        {kFilters, "鏡像(x)"},
        {kFilters, "鏡像(y)"},
        {kFilters, "グレー"},
        {kFilters, "フィルター", "ぼかし"},
        {kFilters, "フィルター", "シャープ"},
        {kFilters, "フィルター", "エンボス"},
        {kFilters, "フィルター", "最適（自然）化"},
        {"編集", "領域設定クリア"},
        {"編集", "最適サイズ表示"},
        {"編集", "画像切り取り"},
        {"編集", "画像縮小"},
        {"編集", "画像拡大"},
        {"編集", "画像縮小Ｂ"},
        {"機能３(合成)", "グラデ１"},
        {"機能３(合成)", "グラデ３"},
    };
    // The range follows the table's size, so a new row needs no other change, but it alters which
    // commands the fixed seed picks.
    Menu(commands[static_cast<std::size_t>(Pick(static_cast<int>(commands.size())))]);
  }

  void Panel() {
    // The bar and the confirm button are given by their control numbers inside the panel.
    struct Kind {
      std::vector<std::string> menu;
      PanelKind kind;
      int bar;
      int confirm;
    };
    static const std::vector<Kind> kinds = {
        {{kFilters, "色調(RGB)", "色調(RGB)の加減(+-)"}, PanelKind::RgbTone, 5111, 5101},
        {{kFilters, "色調(RGB)", "色調(RGB)の乗算1(%)"}, PanelKind::RgbTone, 5112, 5101},
        {{kFilters, "色調(YSH)"}, PanelKind::YshTone, 5211, 5201},
        {{kFilters, "ガンマ値による補正"}, PanelKind::Gamma, 5911, 5901},
    };
    const Kind& k = kinds[static_cast<std::size_t>(Pick(static_cast<int>(kinds.size())))];
    Menu(k.menu);
    const int clicks = 1 + Pick(4);
    const BarSpot spot = static_cast<BarSpot>(Pick(4));
    // The step runs after Panel has returned, so it holds copies of the row, the count and the
    // spot. The panel is looked up here because the menu step before it has to open it first.
    editor_.Then([this, k, clicks, spot] {
      const win::HWND panel = editor_.State().panels[k.kind];
      const win::HWND bar = panel != 0 ? win::GetDlgItem(panel, k.bar) : win::HWND{0};
      if (bar == 0) return;
      for (int i = 0; i < clicks; ++i) ClickBar(editor_, bar, spot);
    });
    ClickPanelButton(editor_, k.kind, k.confirm);
    ClosePanel(editor_, k.kind);
  }

  void RegionMove() {
    Menu({"機能２(移動)", Pick(2) == 0 ? "領域移動" : "領域複写"});
    DragInDisplay(editor_, Point(), Point());
  }

  void Key() {
    static const win::UINT keys[] = {win::VK_LEFT, win::VK_RIGHT, win::VK_UP, win::VK_DOWN,
                                     win::VK_HOME, win::VK_END,   win::VK_TAB};
    // The bound must match the number of keys in the table.
    const win::UINT key = keys[Pick(7)];
    editor_.Then([this, key] { editor_.Session().InjectKeyStroke(key); });
  }

  EditorHarness& editor_;
  std::mt19937 random_;
};

// Gives 0 when the debug window or its list box is not there.
std::size_t LogLineCount(EditorHarness& editor) {
  const win::HWND window = editor.FindTopWindow(kDebugWindowClass);
  const win::HWND list = window != 0 ? win::GetDlgItem(window, kDebugListBoxId) : win::HWND{0};
  return list != 0 ? static_cast<std::size_t>(win::SendMessage(list, win::LB_GETCOUNT, 0, 0)) : 0;
}

TEST(Soak, RandomWorkFromAFixedSeedKeepsMemoryFlat) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  MessageBoxRecorder boxes;
  editor.AnswerEveryMessageBox();
  Soak soak(editor);
  const std::size_t actions = ActionCount();
  // With 600 actions this is 60, and with 10000 it is 1000: by then the start-up growth is over
  // and the resident size can serve as the base.
  const std::size_t checkpoint = actions / 10;
  std::size_t residentAtCheckpoint = 0;
  for (std::size_t i = 1; i <= actions; ++i) {
    soak.Act();
    ASSERT_FALSE(editor.ExitCode().has_value()) << "the program ended at action " << i;
    // The short form of 600 actions passes here six times.
    if (i % 100 == 0) {
      ASSERT_EQ(OwnerlessBlocks(editor), 0u) << "after action " << i;
    }
    if (i == checkpoint) residentAtCheckpoint = ResidentBytes();
  }
  const std::size_t residentAtEnd = ResidentBytes();
  const std::size_t logLines = LogLineCount(editor);
  std::printf(
      "soak: %zu actions, resident %zu KiB after %zu, %zu KiB at the end, %zu blocks, %zu log lines, %zu "
      "boxes\n",
      actions, residentAtCheckpoint / 1024, checkpoint, residentAtEnd / 1024, editor.Heap().BlockCount(), logLines,
      boxes.Shown().size());
  EXPECT_LE(logLines, static_cast<std::size_t>(win::kListBoxMaxItems));
#ifndef __SANITIZE_ADDRESS__
  // (Under the address sanitizer freed memory waits in its quarantine, so
  // the resident size says nothing about the program.)
  EXPECT_LE(residentAtEnd, residentAtCheckpoint + residentAtCheckpoint / 20);
#endif
  EXPECT_GT(editor.Heap().AllocationCount(), actions / 10) << "the work must reach memory at all";
}

}  // namespace
}  // namespace kavora::testing
