// Files that are not regular files, a FIFO above all: named at start,
// reached through a symbolic link, or met in the file dialog, none may keep
// the editor waiting for a writer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/editor_entry.h"
#include "editor/editor_state.h"
#include "debuglog/debug_log.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/assembly/assembled_session.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/common/bmp_builder.h"

namespace kavora::testing {
namespace {

namespace fs = std::filesystem;

// A FIFO and a symbolic link to it in the folder; their paths.
std::vector<fs::path> MakeFifoAndLink(const fs::path& folder) {
  const fs::path fifo = folder / "pipe.bmp";
  const fs::path link = folder / "to-pipe.bmp";
  EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(fifo, link);
  return {fifo, link};
}

TEST(EditorEntryWithFifos, AFifoNamedAtStartOrALinkToOneOpensNothing) {
  const TempDir folder;
  const std::vector<fs::path> fifos = MakeFifoAndLink(folder.path());
  for (const fs::path& fifo : fifos) {
    win::ScopedGlobalHeap heap;
    win::AssembledSession session;
    {
      Editor editor;
      ASSERT_TRUE(editor.Start(fifo.string()));
      EXPECT_EQ(CurrentEditor().displayWindow, 0) << fifo;
      EXPECT_EQ(CurrentEditor().fileKind, kNoDocument) << fifo;
      EXPECT_EQ(win::FindWindow("#MessageBox", nullptr), 0) << fifo;
    }
    EXPECT_EQ(heap.heap().BlockCount(), 0u);
    SetDebugLogSink(nullptr);
  }
}

TEST(DocumentWithFifos, TheFileDialogListsNoFifoAndATypedOneOpensNothing) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const std::vector<fs::path> fifos = MakeFifoAndLink(editor.Folder());
  for (const fs::path& fifo : fifos) {
    LoadPattern(editor, 5, 5, "good.bmp");
    ASSERT_NE(editor.State().displayWindow, 0);
    std::vector<std::string> listed;
    editor.ChooseMenu({"ファイル", "画像読込(BMP)"});
    editor.Then([&] {
      listed = ListBoxItems(win::GetDlgItem(editor.FindTopWindow(win::kFileDialogClass), win::IDC_FILE_LIST));
    });
    editor.AnswerFileDialog(fifo.string());
    editor.Run();
    EXPECT_EQ(listed, std::vector<std::string>{"good.bmp"}) << fifo;
    EXPECT_EQ(editor.FindTopWindow(win::kFileDialogClass), 0) << fifo;
    EXPECT_EQ(editor.State().displayWindow, 0) << fifo;
    EXPECT_EQ(editor.State().currentImage, 0) << fifo;
    EXPECT_EQ(editor.FindTopWindow("#MessageBox"), 0) << fifo;
  }
}

}  // namespace
}  // namespace kavora::testing
