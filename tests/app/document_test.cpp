// The file commands through the menu and the file dialog: load, save,
// reload, discard, and what bad files and failed allocations do.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/editor_state.h"
#include "platform/controls/list_box.h"
#include "platform/desktop/taskbar.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/kernel/global_memory.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"

namespace kavora::testing {
namespace {

// Reads the file in binary mode, so a comparison sees exactly the bytes on disk. A file that
// cannot be opened comes back as an empty vector, which then differs from any file with content.
std::vector<char> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The two iterators are not convertible to char, so the braces select the vector's range
  // constructor and not a two-element list.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Document, LoadShowsTheImageInADisplayWindowTitledWithItsPath) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const std::filesystem::path path = LoadPattern(editor, 30, 20);
  const EditorState& state = editor.State();
  ASSERT_NE(state.displayWindow, 0);
  EXPECT_EQ(win::GetClassName(state.displayWindow), "KavDispWClass");
  EXPECT_EQ(win::GetWindowText(state.displayWindow), path.string());
  EXPECT_EQ(state.currentFileName, path.string());
  EXPECT_EQ(state.fileKind, kBmpDocument);
  ASSERT_NE(state.undoImage, 0);
  // (29, 19) is the last pixel of the 30 by 20 image, so a wrong row length or row order would
  // show up here.
  EXPECT_EQ(PixelOf(state.currentImage, 29, 19), Pattern(29, 19));
  EXPECT_EQ(PixelOf(state.undoImage, 3, 4), Pattern(3, 4));
  // The log writes handles as bare lower-case hex, so the expected line is built from the current
  // image's handle with the same format.
  EXPECT_TRUE(editor.LogHas("GmemGet Handle[" + [&] {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", state.currentImage);
    return std::string(hex);
  }() + "]"));
  // The screen shows the image's pixels at the client area.
  const win::POINT origin = editor.ScreenOfClient(state.displayWindow, {0, 0});
  // Client point (12, 7) must show image pixel (12, 7): a fresh window is neither scrolled nor
  // scaled.
  EXPECT_EQ(ScreenPixel(editor.Session(), origin.x + 12, origin.y + 7), Pattern(12, 7));
}

TEST(Document, SaveWritesTheFileByteForByteAndKeepsTheDocument) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const std::filesystem::path in = LoadPattern(editor, 13, 7);  // odd width: padded rows
  const std::filesystem::path out = editor.Folder() / "out.bmp";
  editor.ChooseMenu({"ファイル", "画像保存(BMP)"});
  editor.AnswerFileDialog(out.string());
  editor.Run();
  EXPECT_EQ(Bytes(out), Bytes(in));
  const EditorState& state = editor.State();
  // A save moves the document to the new path: name and title now follow out.bmp, while pixels and
  // file kind stay.
  EXPECT_EQ(state.currentFileName, out.string());
  EXPECT_EQ(win::GetWindowText(state.displayWindow), out.string());
  EXPECT_EQ(PixelOf(state.currentImage, 12, 6), Pattern(12, 6));
  EXPECT_EQ(state.fileKind, kBmpDocument);
}

// Clicks the taskbar button of window.
void ClickTaskbarButton(EditorHarness& editor, win::HWND window) {
  // The click is a queued step that runs after this function has returned, so the window handle is
  // captured by value.
  editor.Then([&editor, window] {
    const win::HWND taskbar = editor.FindTopWindow(win::kTaskbarClass);
    win::RECT client;
    win::GetClientRect(taskbar, &client);
    // The layout is worked out when the step runs, so it reflects the buttons and the taskbar
    // width of that moment.
    for (const win::TaskbarButton& b : win::LayoutTaskbar(editor.Session(), client.right)) {
      if (b.window != window) continue;
      const win::POINT p = editor.ScreenOfClient(taskbar, {(b.rect.left + b.rect.right) / 2, b.rect.top + 5});
      editor.Session().InjectClick(p.x, p.y);
      return;
    }
    // Reached only when no button belongs to the window; without this failure the test would go on
    // with no click made.
    ADD_FAILURE() << "no taskbar button";
  });
}

// Typing goes on in the name field after the dialog was left for another
// window and brought back with a click on its caption.
TEST(Document, TheSaveDialogGivesTheFocusBackToItsNameFieldWhenActivatedAgain) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const std::filesystem::path in = LoadPattern(editor, 6, 5);
  const win::HWND display = editor.State().displayWindow;
  editor.ChooseMenu({"ファイル", "画像保存(BMP)"});
  editor.Then([&] {
    // End, then Home with Shift held, selects the whole name already in the field, so the typed
    // path replaces it. Shift has to be released again before the text is sent.
    editor.Session().InjectKeyStroke(win::VK_END);
    editor.Session().InjectKey(win::VK_SHIFT, true);
    editor.Session().InjectKeyStroke(win::VK_HOME);
    editor.Session().InjectKey(win::VK_SHIFT, false);
    editor.Session().InjectText((editor.Folder() / "first").string());
  });
  // Clicking the display window's button takes the activation away from the dialog while the
  // half-typed name stays in its field.
  ClickTaskbarButton(editor, display);
  // Declared outside the step that fills it, since it is checked only after Run.
  win::HWND activeElsewhere = 0;
  editor.Then([&] {
    activeElsewhere = win::GetActiveWindow();
    const win::HWND dialog = editor.FindTopWindow(win::kFileDialogClass);
    win::RECT r;
    win::GetWindowRect(dialog, &r);
    // The middle of the dialog, 8 pixels below its top edge, lies on the caption, so the click
    // activates the dialog without touching a control.
    editor.Session().InjectClick((r.left + r.right) / 2, r.top + 8);
  });
  editor.Then([&] {
    editor.Session().InjectText("second.bmp");
    editor.Session().InjectKeyStroke(win::VK_RETURN);
  });
  editor.Run();
  // Proves that the dialog really lost the activation; otherwise the joined name below would also
  // appear if the focus had never moved.
  EXPECT_EQ(activeElsewhere, display);
  EXPECT_EQ(editor.FindTopWindow(win::kFileDialogClass), 0);
  // "first" and "second.bmp" join into one name only if the focus returned with the caret at the
  // end and the earlier text unselected.
  EXPECT_EQ(Bytes(editor.Folder() / "firstsecond.bmp"), Bytes(in));
  EXPECT_EQ(editor.State().currentFileName, (editor.Folder() / "firstsecond.bmp").string());
}

TEST(Document, SavingWithoutExtensionAddsBmpAndCancelChangesNothing) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 4, 4);
  editor.ChooseMenu({"ファイル", "画像保存(BMP)"});
  editor.AnswerFileDialog((editor.Folder() / "named").string());
  editor.Run();
  // The extension is added in upper case, which matters on a file system that distinguishes case.
  EXPECT_TRUE(std::filesystem::exists(editor.Folder() / "named.BMP"));
  const std::string name = editor.State().currentFileName;
  editor.ChooseMenu({"ファイル", "画像保存(BMP)"});
  editor.CancelFileDialog();
  editor.Run();
  EXPECT_EQ(editor.State().currentFileName, name);
}

TEST(Document, ReloadReadsTheFileAgainAndDiscardEndsTheDocument) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const std::filesystem::path path = LoadPattern(editor, 8, 6);
  // The file changes on disk; reload shows the new pixels in a new window.
  WriteTestBmp(path, 8, 6, [](int, int) { return Rgb{1, 2, 3}; });
  // Kept before the reload, because the state then holds the handle of the new window.
  const win::HWND first = editor.State().displayWindow;
  editor.ChooseMenu({"ファイル", "画像再読込"});
  editor.Run();
  EditorState& state = editor.State();
  EXPECT_FALSE(win::IsWindow(first));
  ASSERT_NE(state.displayWindow, 0);
  EXPECT_EQ(PixelOf(state.currentImage, 5, 5), (Rgb{1, 2, 3}));
  EXPECT_EQ(state.fileKind, kBmpDocument);

  editor.ChooseMenu({"ファイル", "画像破棄"});
  editor.Run();
  EXPECT_EQ(state.displayWindow, 0);
  EXPECT_EQ(state.currentImage, 0);
  EXPECT_EQ(state.undoImage, 0);
  EXPECT_EQ(state.fileKind, kNoDocument);
  // Reload right after discard does nothing.
  editor.ChooseMenu({"ファイル", "画像再読込"});
  editor.Run();
  EXPECT_EQ(state.displayWindow, 0);
  // With the document gone no block may remain, so both the current and the undo image must have
  // been freed.
  EXPECT_EQ(editor.Heap().BlockCount(), 0u);
}

TEST(Document, BadFilesLeaveNoDocumentAndNoMessage) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  // A BMP file begins with the letters BM; this one differs in the second byte.
  std::ofstream(editor.Folder() / "refused.bmp") << "BXnot an image at all, refused by the reader";
  for (const char* name : {"missing.bmp", "refused.bmp"}) {
    // Each pass starts from a good document, so the zero handles below show that the failed load
    // ended it, not that none was there.
    LoadPattern(editor, 5, 5, "good.bmp");
    ASSERT_NE(editor.State().displayWindow, 0);
    editor.ChooseMenu({"ファイル", "画像読込(BMP)"});
    editor.AnswerFileDialog((editor.Folder() / name).string());
    editor.Run();
    EXPECT_EQ(editor.State().displayWindow, 0) << name;
    EXPECT_EQ(editor.State().currentImage, 0) << name;
    EXPECT_EQ(editor.FindTopWindow("#MessageBox"), 0) << name;
  }
}

TEST(Document, ASaveToAnUnwritablePlaceSaysSoAndKeepsTheDocument) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const std::filesystem::path in = LoadPattern(editor, 6, 6);
  std::string caption;
  editor.ChooseMenu({"ファイル", "画像保存(BMP)"});
  // Linux lets no ordinary file be created in /proc, not even by root, so the save fails whichever
  // user runs the test.
  editor.AnswerFileDialog("/proc/kavora-cannot-write-here.bmp");
  // The caption has to be read in a step queued before the answer, as the box is gone by the time
  // Run returns.
  editor.Then([&] { caption = win::GetWindowText(editor.FindTopWindow("#MessageBox")); });
  editor.AnswerMessageBox();
  editor.Run();
  const EditorState& state = editor.State();
  EXPECT_EQ(caption, "画像保存");
  EXPECT_FALSE(std::filesystem::exists("/proc/kavora-cannot-write-here.bmp"));
  ASSERT_NE(state.displayWindow, 0);
  EXPECT_EQ(PixelOf(state.currentImage, 5, 5), Pattern(5, 5));
  EXPECT_EQ(state.currentFileName, in.string());
  EXPECT_EQ(win::GetWindowText(state.displayWindow), in.string());
  EXPECT_EQ(editor.FindTopWindow("#MessageBox"), 0);
}

TEST(Document, AFailedAllocationShowsTheGuardsBoxAndTheEditorGoesOn) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const std::filesystem::path big = editor.Folder() / "big.bmp";
  // 400 by 300 is 120000 pixels, so even one byte per pixel would exceed the 100000 bytes allowed
  // below.
  WriteTestBmp(big, 400, 300, Pattern);
  // The budget is set relative to what is already in use, so the room left does not depend on the
  // editor's own allocations.
  editor.Heap().SetBudget(editor.Heap().BytesInUse() + 100000);
  std::string caption;
  editor.ChooseMenu({"ファイル", "画像読込(BMP)"});
  editor.AnswerFileDialog(big.string());
  editor.Then([&] { caption = win::GetWindowText(editor.FindTopWindow("#MessageBox")); });
  editor.AnswerMessageBox();
  editor.Run();
  EXPECT_EQ(caption, "画像処理メモリー");
  EXPECT_EQ(editor.State().displayWindow, 0);
  EXPECT_EQ(editor.FindTopWindow("#MessageBox"), 0);
  // A small image still fits in the budget.
  LoadPattern(editor, 20, 20);
  EXPECT_NE(editor.State().displayWindow, 0);
  EXPECT_EQ(PixelOf(editor.State().currentImage, 1, 1), Pattern(1, 1));
}

TEST(Document, ClosingTheDisplayWindowFreesTheImagesAndReloadThenDoesNothing) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 10, 10);
  const EditorState& state = editor.State();
  // Both log lines are formatted before the close, while the state still holds the handles;
  // afterwards they can no longer be read from it.
  char current[32];
  char undo[32];
  std::snprintf(current, sizeof current, "GmemFree Handle[%x]", state.currentImage);
  std::snprintf(undo, sizeof undo, "GmemFree Handle[%x]", state.undoImage);
  editor.ClickSystemClose(state.displayWindow);
  editor.Run();
  EXPECT_EQ(state.displayWindow, 0);
  EXPECT_TRUE(editor.LogHas(current));
  EXPECT_TRUE(editor.LogHas(undo));
  EXPECT_EQ(editor.Heap().BlockCount(), 0u);
  editor.ChooseMenu({"ファイル", "画像再読込"});
  editor.Run();
  EXPECT_EQ(state.displayWindow, 0);
}

TEST(Document, ExitReleasesTheDocumentBeforeTheProgramEnds) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 10, 10);
  char current[32];
  std::snprintf(current, sizeof current, "GmemFree Handle[%x]", editor.State().currentImage);
  editor.ChooseMenu({"ファイル", "終了する"});
  // Run returns false here because the program has ended, so what follows looks only at the exit
  // code, the heap and the log.
  EXPECT_FALSE(editor.Run());
  EXPECT_EQ(editor.ExitCode(), 0);
  EXPECT_EQ(editor.Heap().BlockCount(), 0u);
  EXPECT_TRUE(editor.LogHas(current));
}

}  // namespace
}  // namespace kavora::testing

namespace kavora::testing {
namespace {

TEST(Document, TheFileDialogsAreTitledAndFilteredForBmpFiles) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 4, 4);
  // Each pair is a menu item and the title its dialog must show.
  const std::pair<const char*, const char*> cases[] = {{"画像読込(BMP)", "読込画像ファイル名"},
                                                       {"画像保存(BMP)", "保存画像ファイル名"}};
  for (const auto& [item, title] : cases) {
    // Fresh in each pass, so a dialog that failed to open cannot pass with the values of the one
    // before.
    std::string shown;
    std::vector<std::string> filters;
    editor.ChooseMenu({"ファイル", item});
    // Title and filters are read while the dialog is open; the cancel queued after this step
    // closes it.
    editor.Then([&] {
      const win::HWND dialog = editor.FindTopWindow("KavFileDialog");
      shown = win::GetWindowText(dialog);
      filters = ListBoxItems(win::GetDlgItem(dialog, win::IDC_FILTER_LIST));
    });
    editor.CancelFileDialog();
    editor.Run();
    EXPECT_EQ(shown, title);
    // Comparing whole vectors also fixes the number of filters and their order, with the BMP
    // filter first.
    EXPECT_EQ(filters, (std::vector<std::string>{"ﾋﾞｯﾄﾏｯﾌﾟ ﾌｧｲﾙ (*.BMP)", "すべてのﾌｧｲﾙ (*.*)"}));
    // Cancelled: the document is as it was.
    EXPECT_NE(editor.State().displayWindow, 0);
  }
}

}  // namespace
}  // namespace kavora::testing
