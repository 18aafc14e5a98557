// Running out of memory at any moment of a working session: the session
// is played once to count its memory requests, then once per request N
// with request N refused, and once per N with every request from N on
// refused. Every run must show the memory guard's box for each refused
// request, leave the document as it was or as the clean run changed it,
// still invert and save afterwards, and leave no block behind at exit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "image/bmp_file.h"
#include "image/image_block.h"
#include "image/memory_guard.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/user/message_box_window.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/message_box_recorder.h"
#include "tests/app/panel_driver.h"
#include "tests/app/text_command_driver.h"
#include "tests/app/window_seeking_steps.h"

namespace kavora::testing {
namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 16;
const char* const kNoMemory = "メモリーが確保できません";
const char* const kMemoryCaption = "画像処理メモリー";

void Menu(EditorHarness& editor, const std::vector<std::string>& path) { editor.ChooseMenu(path); }

const std::string kFilters = "機能１(ﾌｨﾙﾀ－)";

struct SessionStep {
  const char* name;
  std::function<void(EditorHarness&)> act;
};

// Load, select, every menu family, each panel confirmed, paste, region
// move and drop, the text command, undo, save.
const std::vector<SessionStep>& WorkingSession() {
  static const std::vector<SessionStep> steps = {
      {"load",
       [](EditorHarness& e) {
         Menu(e, {"ファイル", "画像読込(BMP)"});
         AnswerFileDialogIfOpen(e, "in.bmp");
       }},
      {"select",
       [](EditorHarness& e) {
         DragInDisplay(e, {2, 2}, {14, 10});
       }},
      {"invert",
       [](EditorHarness& e) {
         Menu(e, {kFilters, "画像反転"});
       }},
      {"mirror",
       [](EditorHarness& e) {
         Menu(e, {kFilters, "鏡像(x)"});
       }},
      {"gray",
       [](EditorHarness& e) {
         Menu(e, {kFilters, "グレー"});
       }},
      {"blur",
       [](EditorHarness& e) {
         Menu(e, {kFilters, "フィルター", "ぼかし"});
       }},
      {"rgb tone panel",
       [](EditorHarness& e) {
         Menu(e, {kFilters, "色調(RGB)", "色調(RGB)の加減(+-)"});
         ClickPanelButton(e, PanelKind::RgbTone, 5101);
         ClosePanel(e, PanelKind::RgbTone);
       }},
      {"ysh tone panel",
       [](EditorHarness& e) {
         Menu(e, {kFilters, "色調(YSH)"});
         ClickPanelButton(e, PanelKind::YshTone, 5201);
         ClosePanel(e, PanelKind::YshTone);
       }},
      {"tone correction panel",
       [](EditorHarness& e) {
         Menu(e, {kFilters, "色調・輝度の補正"});
         ClickPanelButton(e, PanelKind::ToneCurve, 5801);
         ClosePanel(e, PanelKind::ToneCurve);
       }},
      {"gamma panel",
       [](EditorHarness& e) {
         Menu(e, {kFilters, "ガンマ値による補正"});
         ClickPanelButton(e, PanelKind::Gamma, 5901);
         ClosePanel(e, PanelKind::Gamma);
       }},
      {"custom filter panel",
       [](EditorHarness& e) {
         Menu(e, {kFilters, "フィルター", "カスタムフィルター"});
         TypeIntoPanelField(e, PanelKind::CustomFilter, 5350 + 12, "2");
         TypeIntoPanelField(e, PanelKind::CustomFilter, 5350 + 25, "3");
         ClickPanelButton(e, PanelKind::CustomFilter, 5301);
         ClosePanel(e, PanelKind::CustomFilter);
       }},
      {"distributions",
       [](EditorHarness& e) {
         Menu(e, {kFilters, "カラー分布", "カラー分布（ＲＧＢ）"});
         Menu(e, {kFilters, "カラー分布", "カラー分布（ＹＳＨ）"});
         ClosePanel(e, PanelKind::YshDistribution);
         ClosePanel(e, PanelKind::RgbDistribution);
       }},
      {"enlarge",
       [](EditorHarness& e) {
         Menu(e, {"編集", "画像拡大"});
       }},
      {"reduce",
       [](EditorHarness& e) {
         Menu(e, {"編集", "画像縮小"});
       }},
      {"select again",
       [](EditorHarness& e) {
         DragInDisplay(e, {3, 3}, {13, 11});
       }},
      {"paste",
       [](EditorHarness& e) {
         Menu(e, {"編集", "画像貼付"});
         AnswerFileDialogIfOpen(e, "second.bmp");
       }},
      {"composite",
       [](EditorHarness& e) {
         Menu(e, {"機能３(合成)", "画像合成１"});
         AnswerFileDialogIfOpen(e, "second.bmp");
         e.Then([&e] {
           if (e.State().panels[PanelKind::StringInput] != 0) e.Session().InjectText("40");
         });
         ClickPanelButton(e, PanelKind::StringInput, 5001);
       }},
      {"gradient",
       [](EditorHarness& e) {
         Menu(e, {"機能３(合成)", "グラデ１"});
       }},
      {"region move and drop",
       [](EditorHarness& e) {
         Menu(e, {"機能２(移動)", "領域移動"});
         DragInDisplay(e, {5, 5}, {9, 8});
       }},
      {"region copy and drop",
       [](EditorHarness& e) {
         Menu(e, {"機能２(移動)", "領域複写"});
         DragInDisplay(e, {6, 6}, {2, 3});
       }},
      {"text",
       [](EditorHarness& e) {
         Menu(e, {"機能４(ﾌｫﾝﾄ)", "凸合成"});
         e.Then([&e] {
           if (e.State().panels[PanelKind::StringInput] != 0) e.Session().InjectText("字");
         });
         ClickPanelButton(e, PanelKind::StringInput, 5001);
         ClickIfThere(e, [] {
           const win::HWND dialog = FontDialog();
           return dialog != 0 ? win::GetDlgItem(dialog, win::IDC_DIALOG_OK) : win::HWND{0};
         });
       }},
      {"undo",
       [](EditorHarness& e) {
         Menu(e, {"編集", "取り消し"});
       }},
      {"save",
       [](EditorHarness& e) {
         Menu(e, {"ファイル", "画像保存(BMP)"});
         AnswerFileDialogIfOpen(e, "saved.bmp");
       }},
  };
  return steps;
}

// The document as the person sees it: the picture, or none.
struct Picture {
  bool present = false;
  win::SIZE size{};
  std::vector<Rgb> pixels;
  bool operator==(const Picture& o) const {
    return present == o.present && size.cx == o.size.cx && size.cy == o.size.cy && pixels == o.pixels;
  }
};

Picture PictureOf(EditorState& state) {
  if (state.currentImage == 0) return {};
  return {true, ImageSizeOf(state.currentImage), PixelsOf(state.currentImage)};
}

struct CleanRun {
  std::vector<std::size_t> requestsAfter;  // requests made up to the end of each step
  std::vector<Picture> pictureAfter;       // and the document then
};

struct RunResult {
  std::size_t requests = 0;  // made during the session
  std::vector<std::string> faults;
};

void Expect(RunResult& r, bool condition, const std::string& what) {
  if (!condition) r.faults.push_back(what);
}

// The step of the clean run during which request n was made; -1 when the
// session never made it.
int StepOfRequest(const CleanRun& clean, std::size_t n) {
  for (std::size_t i = 0; i < clean.requestsAfter.size(); ++i)
    if (n <= clean.requestsAfter[i]) return static_cast<int>(i);
  return -1;
}

// The document must hold a picture that locks and fits its block, shown
// by a display window, exactly while there is one.
void ExpectConsistentDocument(RunResult& r, EditorState& state) {
  Expect(r, (state.currentImage != 0) == (state.displayWindow != 0 && win::IsWindow(state.displayWindow)),
         "a picture exactly while there is a display window");
  for (const ImageBlock image : {state.currentImage, state.undoImage}) {
    if (image == 0) continue;
    PixelCursor cursor;
    if (LockImage(image, cursor) != 1) {
      Expect(r, false, "a picture of the document locks");
      continue;
    }
    Expect(r, cursor.width >= 1 && cursor.height >= 1 && cursor.fileSize == win::GlobalSize(image),
           "a picture of the document fits its block");
    GmemUnlock(image);
  }
}

// With allocations allowed again: invert the whole picture (loading it
// first when the session left none) and save it; both must work.
void InvertAndSave(RunResult& r, EditorHarness& editor) {
  EditorState& state = editor.State();
  if (state.currentImage == 0) {
    Menu(editor, {"ファイル", "画像読込(BMP)"});
    AnswerFileDialogIfOpen(editor, "in.bmp");
    editor.Run();
  }
  Expect(r, state.currentImage != 0, "the picture loads afterwards");
  if (state.currentImage == 0) return;
  Menu(editor, {"編集", "領域設定クリア"});
  editor.Run();
  const std::vector<Rgb> before = PixelsOf(state.currentImage);
  Menu(editor, {kFilters, "画像反転"});
  editor.Run();
  const std::vector<Rgb> after = PixelsOf(state.currentImage);
  bool inverted = before.size() == after.size();
  for (std::size_t i = 0; inverted && i < before.size(); ++i) {
    inverted = after[i] == Rgb{255 - before[i].r, 255 - before[i].g, 255 - before[i].b};
  }
  Expect(r, inverted, "the final invert inverts");
  Menu(editor, {"ファイル", "画像保存(BMP)"});
  AnswerFileDialogIfOpen(editor, "final.bmp");
  editor.Run();
  const std::filesystem::path saved = editor.Folder() / "final.bmp";
  Expect(r, std::filesystem::exists(saved), "the final save writes the file");
  if (!std::filesystem::exists(saved)) return;
  const win::SIZE size = ImageSizeOf(state.currentImage);
  bool same = true;
  for (int y = 0; same && y < size.cy; ++y)
    for (int x = 0; same && x < size.cx; ++x) same = FilePixel(saved, x, y) == PixelOf(state.currentImage, x, y);
  Expect(r, same, "the saved file holds the picture");
}

// One run of the session with request n refused (with onward every later
// one too; n = 0: none), then the final invert and save, and the exit.
// clean, when given, is filled (the clean run) or compared with.
RunResult PlaySession(std::size_t n, bool onward, CleanRun& clean, bool record) {
  RunResult result;
  EditorHarness editor;
  if (editor.Start() != 1) {
    Expect(result, false, "the editor did not start");
    return result;
  }
  MessageBoxRecorder boxes;
  editor.AnswerEveryMessageBox();
  WriteTestBmp(editor.Folder() / "in.bmp", kWidth, kHeight, Pattern);
  WriteTestBmp(editor.Folder() / "second.bmp", 10, 7, [](int x, int y) { return Rgb{x * 20, 200 - y * 9, 90}; });
  win::GlobalHeap& heap = editor.Heap();
  EditorState& state = editor.State();
  const std::size_t base = heap.AllocationCount();
  heap.FailAllocation(n == 0 ? 0 : base + n, onward);
  const int failingStep = record ? -1 : StepOfRequest(clean, n);
  Picture before = PictureOf(state);
  const auto& steps = WorkingSession();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].act(editor);
    editor.Run();
    const Picture after = PictureOf(state);
    if (record) {
      clean.requestsAfter.push_back(heap.AllocationCount() - base);
      clean.pictureAfter.push_back(after);
    } else if (static_cast<int>(i) == failingStep) {
      // Up to here the run was the clean one: the refused request leaves
      // the document as it was or as the clean run changed it.
      Expect(result, after == before || after == clean.pictureAfter[i],
             std::string("the document after ") + steps[i].name + " is neither unchanged nor as without the failure");
    }
    before = after;
  }
  result.requests = heap.AllocationCount() - base;
  heap.FailAllocation(0, false);
  ExpectConsistentDocument(result, state);
  const std::size_t refused = n == 0 || n > result.requests ? 0 : (onward ? result.requests - n + 1 : 1);
  std::size_t guardBoxes = 0;
  for (const BoxShown& box : boxes.Shown()) {
    if (box.text != kNoMemory) continue;
    ++guardBoxes;
    Expect(result, box.caption == kMemoryCaption && box.owner == 0, "the guard's box has its caption and no owner");
  }
  Expect(result, guardBoxes == refused,
         "guard boxes " + std::to_string(guardBoxes) + " for " + std::to_string(refused) + " refused requests");
  InvertAndSave(result, editor);
  Menu(editor, {"終了する"});
  Expect(result, !editor.Run(), "the exit item ends the program");
  Expect(result, heap.BlockCount() == 0, std::to_string(heap.BlockCount()) + " blocks left at exit");
  return result;
}

std::string Describe(const RunResult& r) {
  std::string out;
  for (const std::string& f : r.faults) out += "\n  " + f;
  return out;
}

TEST(AllocationFailureSweep, EveryRefusedRequestOfASessionIsSurvived) {
  CleanRun clean;
  const auto start = std::chrono::steady_clock::now();
  const RunResult reference = PlaySession(0, false, clean, true);
  ASSERT_TRUE(reference.faults.empty()) << "the clean run:" << Describe(reference);
  const std::size_t total = reference.requests;
  ASSERT_GE(total, 10u) << "the session makes too few requests to mean anything";
  std::size_t runs = 1;
  for (const bool onward : {false, true}) {
    for (std::size_t n = 1; n <= total; ++n) {
      const RunResult r = PlaySession(n, onward, clean, false);
      ++runs;
      EXPECT_TRUE(r.faults.empty()) << (onward ? "requests from " : "request ") << n << " of " << total
                                    << " refused:" << Describe(r);
    }
  }
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::printf("allocation failure sweep: %zu requests, %zu runs, %lld ms\n", total, runs,
              static_cast<long long>(took.count()));
}

}  // namespace
}  // namespace kavora::testing
