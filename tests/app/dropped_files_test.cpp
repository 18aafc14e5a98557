// Files dropped onto the editor's native window (the SDL backend on SDL's
// offscreen driver, fed the events a desktop's drag and drop gives): a BMP
// opens as though chosen with 画像読込(BMP) and the native title names it;
// another kind of file gets the reader's refusal; while a file dialog or a
// message box is open a drop does nothing. The title marks changes that are
// in no file, and a drop onto them asks before it throws them away.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/command_ids.h"
#include "editor/editor_state.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/user/message_box_window.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/message_box_recorder.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

class DroppedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    ASSERT_EQ(editor_.Start(), 1);
  }

  // A step that drags the files onto the native window, as a desktop does.
  void Drop(const std::vector<std::filesystem::path>& files) {
    editor_.Then([files] {
      const auto push = [](Uint32 type, const char* file) {
        SDL_Event e{};
        e.type = type;
        e.drop.file = file != nullptr ? SDL_strdup(file) : nullptr;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
      };
      push(SDL_DROPBEGIN, nullptr);
      for (const auto& file : files) push(SDL_DROPFILE, file.c_str());
      push(SDL_DROPCOMPLETE, nullptr);
    });
  }
  // The native window's title, as the desktop shows it.
  static std::string NativeTitle() {
    for (Uint32 id = 1; id < 16; ++id) {
      if (SDL_Window* window = SDL_GetWindowFromID(id)) return SDL_GetWindowTitle(window);
    }
    return "(no native window)";
  }

  EditorHarness editor_{HarnessOptions{.sdl = true}};
};

TEST_F(DroppedFilesTest, ABmpOpensAsThoughLoadedAndTheTitleNamesIt) {
  const std::filesystem::path picture = editor_.Folder() / "dropped.bmp";
  WriteTestBmp(picture, 6, 4, Pattern);
  EXPECT_EQ(NativeTitle(), "KAVORA");
  Drop({picture});
  editor_.Run();
  const EditorState& state = editor_.State();
  EXPECT_EQ(state.currentFileName, picture.string());
  ASSERT_NE(state.displayWindow, 0);
  EXPECT_EQ(win::GetWindowText(state.displayWindow), picture.string());
  EXPECT_EQ(PixelOf(state.currentImage, 5, 3), Pattern(5, 3));
  EXPECT_NE(state.undoImage, 0);
  EXPECT_EQ(state.fileKind, kBmpDocument);
  EXPECT_EQ(NativeTitle(), "KAVORA - dropped.bmp");

  // A drag of a text file and a BMP: the first file is the one opened, and
  // the reader refuses it as 画像読込(BMP) would, with its box: the old
  // document is gone.
  std::ofstream(editor_.Folder() / "notes.txt") << "not a picture\n";
  MessageBoxRecorder boxes;
  Drop({editor_.Folder() / "notes.txt", picture});
  editor_.AnswerMessageBox();
  editor_.Run();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, (editor_.Folder() / "notes.txt").string() + "\nこの形式の画像は読めません");
  EXPECT_EQ(state.displayWindow, 0);
  EXPECT_EQ(state.currentImage, 0);
  EXPECT_EQ(NativeTitle(), "KAVORA");
}

// A drop while a modal window waits for an answer does nothing: neither
// while the file dialog (owned by the main window, which it disables) is
// open, nor while a panel's message box is (the main window stays enabled).
TEST_F(DroppedFilesTest, NothingWhileADialogOrMessageBoxIsOpen) {
  const std::filesystem::path other = editor_.Folder() / "other.bmp";
  WriteTestBmp(other, 3, 3, Pattern);
  const struct {
    const char* open;
    bool mainWindowEnabled;  // while it is open
    std::function<void()> openIt;
    std::function<void()> answer;
  } cases[] = {
      {"the file dialog", false,
       [&] {
         editor_.ChooseMenu({"ファイル", "画像読込(BMP)"});
       },
       [&] { editor_.CancelFileDialog(); }},
      {"a message box", true,
       [&] {
         editor_.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "フィルター", "カスタムフィルター"});
         editor_.Run();
         const win::HWND panel = editor_.State().panels[PanelKind::CustomFilter];
         ASSERT_NE(panel, 0);
         ClickButton(editor_, win::GetDlgItem(panel, 5301));  // 実　行 with no divisor: a refusal's box
       },
       [&] { editor_.AnswerMessageBox(); }},
  };
  for (const auto& c : cases) {
    const std::filesystem::path loaded = LoadPattern(editor_, 8, 8);
    const win::HWND display = editor_.State().displayWindow;
    c.openIt();
    Drop({other});
    editor_.Then([&] {
      EXPECT_FALSE(SDL_HasEvents(SDL_DROPFILE, SDL_DROPCOMPLETE)) << "the drop was not taken";
      EXPECT_NE(win::FindWindow(win::kFileDialogClass, nullptr) | win::FindWindow(win::kMessageBoxClass, nullptr), 0)
          << c.open << " closed before the drop";
      EXPECT_EQ(win::IsWindowEnabled(editor_.State().mainWindow) != 0, c.mainWindowEnabled) << c.open;
    });
    c.answer();
    editor_.Run();
    EXPECT_EQ(editor_.State().currentFileName, loaded.string()) << c.open;
    EXPECT_EQ(editor_.State().displayWindow, display) << c.open;
    EXPECT_EQ(NativeTitle(), "KAVORA - " + loaded.filename().string()) << c.open;
  }
  // With nothing open the same drop opens the file.
  Drop({other});
  editor_.Run();
  EXPECT_EQ(editor_.State().currentFileName, other.string());
}

// The box that asks before a drop discards changes: its caption and text.
std::string OpenBoxText() {
  const win::HWND box = win::FindWindow(win::kMessageBoxClass, nullptr);
  return box == 0 ? std::string("(no box)") : win::GetWindowText(box);
}

TEST_F(DroppedFilesTest, ADropOntoChangesAsksAndOpensOnlyOnYes) {
  const std::filesystem::path loaded = LoadPattern(editor_, 8, 8);
  const std::filesystem::path other = editor_.Folder() / "other.bmp";
  WriteTestBmp(other, 3, 3, Pattern);
  EXPECT_EQ(NativeTitle(), "KAVORA - in.bmp");
  editor_.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "画像反転"});
  editor_.Run();
  const Rgb inverted{255 - Pattern(2, 1).r, 255 - Pattern(2, 1).g, 255 - Pattern(2, 1).b};
  ASSERT_EQ(PixelOf(editor_.State().currentImage, 2, 1), inverted);
  EXPECT_EQ(NativeTitle(), "KAVORA - in.bmp *");
  const MessageBoxRecorder boxes;

  // いいえ (Escape, or the second button): the changed picture stays.
  for (const std::vector<win::UINT>& no : {std::vector<win::UINT>{win::VK_ESCAPE}, {win::VK_RIGHT, win::VK_RETURN}}) {
    Drop({other});
    editor_.Then([] { EXPECT_EQ(OpenBoxText(), "画像読込"); });
    for (const win::UINT key : no) editor_.Key(key);
    editor_.Run();
    EXPECT_EQ(win::FindWindow(win::kMessageBoxClass, nullptr), 0);
    EXPECT_EQ(editor_.State().currentFileName, loaded.string());
    EXPECT_EQ(PixelOf(editor_.State().currentImage, 2, 1), inverted);
    EXPECT_EQ(NativeTitle(), "KAVORA - in.bmp *");
  }
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, "変更を破棄して開きますか？");
  EXPECT_EQ(boxes.Shown()[0].owner, editor_.State().mainWindow);
  EXPECT_EQ(boxes.Shown()[0].type, win::MB_YESNO);
  // はい: the dropped file opens, with nothing changed in it.
  Drop({other});
  editor_.AnswerMessageBox();
  editor_.Run();
  EXPECT_EQ(editor_.State().currentFileName, other.string());
  EXPECT_EQ(PixelOf(editor_.State().currentImage, 2, 1), Pattern(2, 1));
  EXPECT_EQ(NativeTitle(), "KAVORA - other.bmp");
  // Onto an unchanged document a drop opens at once.
  Drop({loaded});
  editor_.Run();
  EXPECT_EQ(editor_.State().currentFileName, loaded.string());
}

// The mark follows the picture: a command that changes it sets the mark,
// one that changes nothing or undoes the change does not, a save clears it.
TEST_F(DroppedFilesTest, TheTitleMarksChangesUntilTheyAreSavedOrUndone) {
  LoadPattern(editor_, 8, 8);
  const std::string saved = (editor_.Folder() / "saved.bmp").string();
  const struct {
    std::function<void()> steps;
    const char* title;
  } cases[] = {
      {[&] {
         editor_.ChooseMenu({"編集", "画像切り取り"});
       },
       "KAVORA - in.bmp"},                                           // refused: no selection
      {[&] { editor_.Command(kCmdMirrorX); }, "KAVORA - in.bmp *"},  // sent by another program
      {[&] {
         editor_.ChooseMenu({"編集", "取り消し"});
       },
       "KAVORA - in.bmp"},  // back to the file's picture
      {[&] {
         editor_.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "グレー"});
       },
       "KAVORA - in.bmp *"},
      {[&] {
         editor_.ChooseMenu({"ファイル", "画像保存(BMP)"});
         editor_.AnswerFileDialog(saved);
       },
       "KAVORA - saved.bmp"},
      {[&] {
         editor_.ChooseMenu({"編集", "取り消し"});
       },
       "KAVORA - saved.bmp"},  // undo has nothing left
      {[&] {
         editor_.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "画像反転"});
       },
       "KAVORA - saved.bmp *"},
      {[&] {
         editor_.ChooseMenu({"ファイル", "画像再読込"});
       },
       "KAVORA - saved.bmp"},
  };
  for (const auto& c : cases) {
    c.steps();
    editor_.Run();
    EXPECT_EQ(NativeTitle(), c.title);
  }
}

}  // namespace
}  // namespace kavora::testing
