/*
 * Runs the modal open-file dialog against a scratch folder and checks what it lists, what it
 * returns and what it leaves behind. Script comes before Choose, because GetOpenFileName returns
 * only once the dialog has ended, and the installed steps are what end it. A step queues input
 * without waiting for it, so the effect shows in the next step or after Choose returns. Values
 * read inside a step are kept in locals and compared afterwards, when the window is gone. The
 * current folder is part of the state under test: the dialog can move it, and the fixture puts it
 * back.
 */
#include "platform/dialogs/file_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/dialogs/dialog_window.h"
#include "platform/kernel/files.h"
#include "platform/user/message_box_window.h"
#include "tests/platform/dialogs/dialog_script.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Pairs of label and pattern, each string ended by a NUL; the literal's own terminator adds the
// second NUL that ends the list. nFilterIndex counts the pairs from 1, so 1 is *.BMP and 2 is *.*.
constexpr char kBmpFilter[] = "ﾋﾞｯﾄﾏｯﾌﾟ ﾌｧｲﾙ (*.BMP)\0*.BMP\0すべてのﾌｧｲﾙ (*.*)\0*.*\0";

// Gives each test a fresh folder with three bitmaps whose extensions differ in case, one .jpg, and
// a subfolder holding one bitmap. It becomes the current folder, which is where the dialog starts
// when the initial name is empty.
class FileDialogTest : public DialogTest {
 protected:
  FileDialogTest() {
    // The process id keeps test processes that run at the same time out of each other's folder. An
    // earlier run with the same id may have left files, hence the remove_all before building.
    folder_ = (fs::temp_directory_path() / ("kavora_filedlg_" + std::to_string(getpid()))).string();
    fs::remove_all(folder_);
    fs::create_directories(fs::path(folder_) / "sub");
    for (const char* name : {"A.BMP", "b.bmp", "C.Bmp", "d.jpg", "sub/inner.BMP"}) {
      std::ofstream(fs::path(folder_) / name) << "x";
    }
    previous_ = GetCurrentDir();
    SetCurrentDir(folder_);
  }
  ~FileDialogTest() override {
    // Moves out of the folder before deleting it; a test may have ended with the current folder in
    // sub.
    SetCurrentDir(previous_);
    fs::remove_all(folder_);
  }

  // Runs the dialog as the editor's file chooser does.
  BOOL Choose(const char* initial = "", DWORD bufferSize = 256, DWORD titleSize = sizeof(fileTitle_)) {
    // Cleared on each call, since some tests call Choose in a loop. bufferSize is only what the
    // dialog is told: the array keeps its 512 bytes, so a small size can be tried without
    // shrinking it.
    std::memset(buffer_, 0, sizeof buffer_);
    std::strcpy(buffer_, initial);
    OPENFILENAME ofn;
    ofn.hwndOwner = parent_;
    ofn.lpstrFilter = kBmpFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer_;
    ofn.nMaxFile = bufferSize;
    ofn.lpstrTitle = "読込画像ファイル名";
    ofn.lpstrDefExt = "BMP";
    ofn.lpstrFileTitle = fileTitle_;
    ofn.nMaxFileTitle = titleSize;
    std::memset(fileTitle_, 0, sizeof fileTitle_);
    BOOL chosen = GetOpenFileName(&ofn);
    // Copied out because ofn is local; a test that switched to the second filter finds 2 here.
    filterIndex_ = ofn.nFilterIndex;
    return chosen;
  }
  // Looked up afresh on each use, as the window exists only while Choose is running. Item is
  // therefore useful only inside a step.
  static HWND Dialog() { return FindWindow(kFileDialogClass, nullptr); }
  static HWND Item(int id) { return GetDlgItem(Dialog(), id); }

  std::string folder_;
  std::string previous_;
  char buffer_[512];
  char fileTitle_[64];
  DWORD filterIndex_ = 0;
};

TEST_F(FileDialogTest, ListsBmpFilesInAnyCaseWalksIntoAFolderAndReturnsTheFullPath) {
  Names files, folders, subFiles;
  std::string title;
  Script({
      [&] {
        ScreenshotIfAsked("file_dialog.png");
        title = GetWindowText(Dialog());
        files = Items(Item(IDC_FILE_LIST));
        folders = Items(Item(IDC_FOLDER_LIST));
        // Row 0 is [..], so the subfolder is row 1. The double click opens it within the same
        // dialog, and the next step reads the new file list.
        QueueRowClick(Item(IDC_FOLDER_LIST), 1, true);  // [sub]
      },
      [&] {
        subFiles = Items(Item(IDC_FILE_LIST));
        QueueRowClick(Item(IDC_FILE_LIST), 0, true);  // inner.BMP
      },
  });
  EXPECT_EQ(Choose(), TRUE);
  EXPECT_TRUE(AllStepsRan());
  EXPECT_EQ(title, "読込画像ファイル名");
  EXPECT_EQ(files, (Names{"A.BMP", "b.bmp", "C.Bmp"}));
  EXPECT_EQ(folders, (Names{"[..]", "[sub]"}));
  EXPECT_EQ(subFiles, (Names{"inner.BMP"}));
  EXPECT_STREQ(buffer_, (folder_ + "/sub/inner.BMP").c_str());
  EXPECT_STREQ(fileTitle_, "inner.BMP");
  EXPECT_EQ(filterIndex_, 1u);
  // Walking into a folder and choosing there leaves the current folder changed, unlike the
  // cancelled runs in the next test.
  EXPECT_EQ(GetCurrentDir(), folder_ + "/sub");
  EXPECT_EQ(Dialog(), 0);
  // A modal dialog disables its owner while it runs, so the owner has to be enabled again by the
  // time the call returns.
  EXPECT_TRUE(IsWindowEnabled(parent_));
}

TEST_F(FileDialogTest, CancelReturnsZeroAndLeavesTheBuffer) {
  for (int way = 0; way < 3; ++way) {
    // The step refers to way by reference, which works because Choose runs it within the same turn
    // of the loop.
    Script({[&] {
      if (way == 0) {
        RECT r;
        GetClientRect(Item(IDC_DIALOG_CANCEL), &r);
        QueueClick(Item(IDC_DIALOG_CANCEL), r.right / 2, r.bottom / 2);
      } else if (way == 1) {
        QueueKey(VK_ESCAPE);  // in the name field
      } else {
        PostMessage(Dialog(), WM_CLOSE, 0, 0);  // the close box, Alt+F4
      }
    }});
    EXPECT_EQ(Choose("keep.bmp"), FALSE) << way;
    EXPECT_STREQ(buffer_, "keep.bmp");
    EXPECT_EQ(GetCurrentDir(), folder_);
  }
}

// A name without an extension gets BMP, and one with an extension keeps it. A folder's name opens
// the folder and leaves the dialog up, so "sub" then "x" takes two steps and ends as sub/x.BMP.
TEST_F(FileDialogTest, TypedNamesGetTheDefaultExtensionAndTypedFoldersOpen) {
  struct Case {
    std::vector<std::string> typed;  // each followed by Enter
    std::string result;
  } cases[] = {
      {{"newpic"}, folder_ + "/newpic.BMP"},
      {{"photo.jpg"}, folder_ + "/photo.jpg"},
      {{"sub", "x"}, folder_ + "/sub/x.BMP"},
      {{"../" + fs::path(folder_).filename().string() + "/画像 1"}, folder_ + "/画像 1.BMP"},
  };
  for (Case& c : cases) {
    // Each case starts from the same place. The third goes into sub, and from there the "../" of
    // the fourth would lead to a different path.
    SetCurrentDir(folder_);
    std::vector<Step> steps;
    for (const std::string& typed : c.typed) {
      // The name is copied into the step, because the step runs later, inside Choose, after this
      // loop has ended.
      steps.push_back([this, typed] {
        QueueText(typed.c_str());
        QueueKey(VK_RETURN);
      });
    }
    Script(steps);
    EXPECT_EQ(Choose(), TRUE) << c.result;
    EXPECT_STREQ(buffer_, c.result.c_str());
  }
}

TEST_F(FileDialogTest, TabMovesThroughTheControlsAndEnterInAListOpens) {
  std::vector<int> focus;  // ids of the focused control at each step
  Script({
      [&] {
        // Focus is read before the next key is queued, so focus[i] shows the result of the key
        // from step i - 1, and focus[0] is where the dialog puts the focus at the start.
        focus.push_back(GetDlgCtrlID(GetFocus()));
        QueueKey(VK_TAB);
      },
      [&] {
        focus.push_back(GetDlgCtrlID(GetFocus()));
        QueueKey(VK_TAB);
      },
      [&] {
        focus.push_back(GetDlgCtrlID(GetFocus()));
        // Shift goes down before the Tab and up after it. In that order the Tab moves backwards,
        // from the folder list to the file list.
        session_.InjectKey(VK_SHIFT, true);
        QueueKey(VK_TAB);
        session_.InjectKey(VK_SHIFT, false);
      },
      [&] {
        focus.push_back(GetDlgCtrlID(GetFocus()));
        QueueKey(VK_DOWN);    // first file
        QueueKey(VK_RETURN);  // opens it
      },
  });
  EXPECT_EQ(Choose(), TRUE);
  ASSERT_EQ(focus.size(), 4u);
  EXPECT_EQ(focus[0], IDC_FILE_NAME);
  EXPECT_EQ(focus[1], IDC_FILE_LIST);
  EXPECT_EQ(focus[2], IDC_FOLDER_LIST);
  EXPECT_EQ(focus[3], IDC_FILE_LIST);
  EXPECT_STREQ(buffer_, (folder_ + "/A.BMP").c_str());
}

TEST_F(FileDialogTest, ShortFileTitleBufferGetsWholeCharactersOnly) {
  Script({[&] {
    QueueText("画像.bmp");
    QueueKey(VK_RETURN);
  }});
  EXPECT_EQ(Choose("", 256, 6), TRUE);  // room for five bytes: one character of three
  // The size of 6 includes the terminator. Each of the two characters takes three bytes in UTF-8,
  // so "画像" would need 6 + 1; the title is cut after the first character, while the path in
  // buffer_ stays whole.
  EXPECT_STREQ(fileTitle_, "画");
  EXPECT_STREQ(buffer_, (folder_ + "/画像.bmp").c_str());
}

TEST_F(FileDialogTest, ChoosingTheOtherFilterListsEverything) {
  Names files;
  Script({
      [&] { QueueRowClick(Item(IDC_FILTER_LIST), 1); },
      [&] {
        files = Items(Item(IDC_FILE_LIST));
        // Row 3 exists only under the second filter: the first lists three files, rows 0 to 2.
        QueueRowClick(Item(IDC_FILE_LIST), 3, true);  // d.jpg
      },
  });
  EXPECT_EQ(Choose(), TRUE);
  EXPECT_EQ(files, (Names{"A.BMP", "b.bmp", "C.Bmp", "d.jpg"}));
  EXPECT_STREQ(buffer_, (folder_ + "/d.jpg").c_str());
  EXPECT_EQ(filterIndex_, 2u);
}

TEST_F(FileDialogTest, InitialFullPathOpensItsFolderWithTheNameFilledIn) {
  // Starts away from the fixture's folder, so that the folder shown can come only from the initial
  // path.
  SetCurrentDir("/");
  std::string shownFolder, shownName;
  Script({[&] {
    shownFolder = GetWindowText(Item(IDC_FOLDER_TEXT));
    shownName = GetWindowText(Item(IDC_FILE_NAME));
    QueueKey(VK_RETURN);
  }});
  std::string initial = folder_ + "/sub/inner.BMP";
  EXPECT_EQ(Choose(initial.c_str()), TRUE);
  // The folder shown whole, or its end after "…" when it is too long.
  std::string sub = folder_ + "/sub";
  // rfind with position 0 tests for a prefix. "…" is several bytes long in UTF-8, so its whole
  // string size is cut off, not one char.
  std::string tail = shownFolder.rfind("…", 0) == 0 ? shownFolder.substr(std::string("…").size()) : shownFolder;
  // Stops here if tail is the longer one, since the unsigned subtraction below would wrap.
  ASSERT_LE(tail.size(), sub.size());
  EXPECT_EQ(sub.substr(sub.size() - tail.size()), tail);
  EXPECT_EQ(tail.substr(tail.size() - 4), "/sub");
  EXPECT_EQ(shownName, "inner.BMP");
  EXPECT_STREQ(buffer_, initial.c_str());
}

TEST_F(FileDialogTest, ExistingFilesNamedWithWildcardsAreChosenOtherWildcardsFilter) {
  // "*" and "?" are ordinary characters in POSIX file names, so such files can exist and a typed
  // name can be both a file and a pattern.
  for (const char* name : {"a*.bmp", "why?.bmp", "noext*"}) std::ofstream(fs::path(folder_) / name) << "x";
  enum class Way { Typed, DoubleClicked };
  struct Case {
    std::string name;
    Way way;
  } cases[] = {
      {"a*.bmp", Way::Typed}, {"why?.bmp", Way::Typed}, {"noext*", Way::Typed},  // no extension added
      {"a*.bmp", Way::DoubleClicked}, {"why?.bmp", Way::DoubleClicked},
  };
  for (const Case& c : cases) {
    Script({[&] {
      if (c.way == Way::Typed) {
        QueueText(c.name.c_str());
        QueueKey(VK_RETURN);
        return;
      }
      const Names files = Items(Item(IDC_FILE_LIST));
      // The row is searched by name, so the test does not depend on where the list sorts these
      // files.
      const auto row = std::find(files.begin(), files.end(), c.name) - files.begin();
      ASSERT_LT(row, static_cast<long>(files.size())) << c.name << " is not listed";
      QueueRowClick(Item(IDC_FILE_LIST), static_cast<int>(row), true);
    }});
    EXPECT_EQ(Choose(), TRUE) << c.name;
    EXPECT_STREQ(buffer_, (folder_ + "/" + c.name).c_str());
  }
  // A pattern that names no file still filters, and the dialog stays.
  Names filtered;
  Script({
      [&] {
        QueueText("*.jpg");
        QueueKey(VK_RETURN);
      },
      [&] {
        filtered = Items(Item(IDC_FILE_LIST));
        QueueRowClick(Item(IDC_FILE_LIST), 0, true);
      },
  });
  EXPECT_EQ(Choose(), TRUE);
  EXPECT_EQ(filtered, (Names{"d.jpg"}));
  EXPECT_STREQ(buffer_, (folder_ + "/d.jpg").c_str());
}

TEST_F(FileDialogTest, PathTooLongForTheBufferIsRefusedAndTheDialogStays) {
  bool boxShown = false;
  Script({
      [&] {
        QueueText("a_name_that_does_not_fit.bmp");
        QueueKey(VK_RETURN);
      },
      [&] {
        // The message box runs while the file dialog is still open, and the steps go on during it,
        // so this one sees the box and can close it.
        boxShown = FindWindow(kMessageBoxClass, nullptr) != 0;
        QueueKey(VK_RETURN);  // closes the message box
      },
      [&] { QueueKey(VK_ESCAPE); },
  });
  // Room for the folder and 8 more bytes, but the slash, the 28 characters of the name and the
  // terminator need 30.
  EXPECT_EQ(Choose("", static_cast<DWORD>(folder_.size() + 8)), FALSE);
  EXPECT_TRUE(boxShown);
  // The third step is the one that cancels the dialog, so it shows that the refusal did not end
  // it.
  EXPECT_TRUE(AllStepsRan());
  EXPECT_STREQ(buffer_, "");
}

}  // namespace
}  // namespace win
