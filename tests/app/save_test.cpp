// 画像保存(BMP) through the menu and the file dialog when the file cannot
// be written whole or may not be written, through symbolic links, and what
// it keeps of the file it replaces (owner, permission bits).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "editor/editor_state.h"
#include "platform/user/message_box_window.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/message_box_recorder.h"
#include "tests/app/panel_driver.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/other_user.h"

namespace kavora::testing {
namespace {

using CaptionAndText = std::pair<std::string, std::string>;

std::vector<char> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

struct stat StatusOf(const std::filesystem::path& path) {
  struct stat s {};
  ::stat(path.c_str(), &s);
  return s;
}

unsigned PermissionBits(const std::filesystem::path& path) { return StatusOf(path).st_mode & 0777; }


// Root may write any file: while this lives, a test run as root acts as an
// ordinary user (an ordinary user's run stays as it is).
class OrdinaryUser {
 public:
  OrdinaryUser() : wasRoot_(::geteuid() == 0) {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(kOtherUser), 0);
    }
  }
  ~OrdinaryUser() {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;

 private:
  bool wasRoot_;
};

Rgb Inverted(Rgb c) { return {255 - c.r, 255 - c.g, 255 - c.b}; }
Rgb Grey(int, int) { return {90, 90, 90}; }

class Save : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(editor_.Start(), 1); }
  std::vector<CaptionAndText> Boxes() const {
    std::vector<CaptionAndText> shown;
    for (const BoxShown& box : boxes_.Shown()) shown.emplace_back(box.caption, box.text);
    return shown;
  }

  // 画像保存(BMP) with name typed into the dialog; any message box is
  // answered with Enter.
  void SaveAs(const std::filesystem::path& name) {
    editor_.ChooseMenu({"ファイル", "画像保存(BMP)"});
    editor_.AnswerFileDialog(name.string());
    editor_.Then([this] {
      if (win::FindWindow(win::kMessageBoxClass, nullptr) != 0) editor_.AnswerMessageBox();
    });
    editor_.Run();
  }

  EditorHarness editor_;
  MessageBoxRecorder boxes_;
};

// The case: a 200 x 150 picture saved over keep.bmp on a nearly full
// file system (here: files may not grow past 32 768 bytes).
TEST_F(Save, AFailedSaveSaysSoAndLeavesTheOldFileAndTheDocumentAsTheyWere) {
  const std::filesystem::path in = LoadPattern(editor_, 200, 150);
  editor_.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "画像反転"});
  editor_.Run();
  const std::filesystem::path keep = editor_.Folder() / "keep.bmp";
  WriteTestBmp(keep, 20, 20, Grey);
  const std::vector<char> kept = Bytes(keep);
  const std::set<std::string> names = NamesIn(editor_.Folder());
  const EditorState& state = editor_.State();
  const std::vector<Rgb> picture = PixelsOf(state.currentImage);
  const std::vector<Rgb> undo = PixelsOf(state.undoImage);
  {
    FileSizeLimit nearlyFull(32768);
    SaveAs(keep);
  }
  EXPECT_EQ(Boxes(), (std::vector<CaptionAndText>{{"画像保存", "ファイルを保存できません"}}));
  EXPECT_EQ(Bytes(keep), kept);
  EXPECT_EQ(NamesIn(editor_.Folder()), names);  // no temporary file left
  EXPECT_EQ(state.currentFileName, in.string());
  EXPECT_EQ(win::GetWindowText(state.displayWindow), in.string());
  EXPECT_EQ(state.fileKind, kBmpDocument);
  EXPECT_EQ(PixelsOf(state.currentImage), picture);
  EXPECT_EQ(PixelsOf(state.undoImage), undo);  // undo still takes back the inversion

  // With room again the same save replaces the file.
  boxes_.Clear();
  SaveAs(keep);
  EXPECT_EQ(Boxes(), std::vector<CaptionAndText>{});
  EXPECT_EQ(FilePixel(keep, 199, 149), Inverted(Pattern(199, 149)));
  EXPECT_EQ(state.currentFileName, keep.string());
  EXPECT_EQ(win::GetWindowText(state.displayWindow), keep.string());
  EXPECT_EQ(NamesIn(editor_.Folder()), names);
}

// The owner is kept where the program may give files away (run as root);
// an ordinary user's file is the user's before and after.
TEST_F(Save, ASaveThroughASymbolicLinkReplacesTheFileItPointsToAndKeepsItsOwnerAndPermissions) {
  LoadPattern(editor_, 12, 9);
  const std::filesystem::path pictures = editor_.Folder() / "pictures";
  std::filesystem::create_directory(pictures);
  const std::filesystem::path target = pictures / "target.bmp";
  WriteTestBmp(target, 20, 20, Grey);
  ::chmod(target.c_str(), 0640);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(target.c_str(), kOtherUser, kOtherUser), 0);
  }
  const struct stat before = StatusOf(target);
  const std::filesystem::path link = editor_.Folder() / "link.bmp";
  std::filesystem::create_symlink("pictures/target.bmp", link);
  const std::set<std::string> names = NamesIn(editor_.Folder());

  SaveAs(link);
  EXPECT_EQ(Boxes(), std::vector<CaptionAndText>{});
  ASSERT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), "pictures/target.bmp");
  EXPECT_EQ(FilePixel(target, 11, 8), Pattern(11, 8));
  EXPECT_EQ(PermissionBits(target), 0640u);
  EXPECT_EQ(StatusOf(target).st_uid, before.st_uid);
  EXPECT_EQ(StatusOf(target).st_gid, before.st_gid);
  EXPECT_EQ(NamesIn(pictures), std::set<std::string>{"target.bmp"});
  EXPECT_EQ(NamesIn(editor_.Folder()), names);
  EXPECT_EQ(win::GetWindowText(editor_.State().displayWindow), link.string());
}

// A file the user may not write stays as it is, although its folder would
// let a new file be renamed over it.
TEST_F(Save, AFileThatMayNotBeWrittenIsLeftAsItWas) {
  const std::filesystem::path in = LoadPattern(editor_, 8, 8);
  const std::filesystem::path locked = editor_.Folder() / "locked.bmp";
  WriteTestBmp(locked, 20, 20, Grey);
  ::chmod(locked.c_str(), 0444);
  ::chmod(editor_.Folder().c_str(), 0777);
  const std::vector<char> before = Bytes(locked);
  const std::set<std::string> names = NamesIn(editor_.Folder());
  {
    OrdinaryUser user;
    SaveAs(locked);
  }
  EXPECT_EQ(Boxes(), (std::vector<CaptionAndText>{{"画像保存", "ファイルを保存できません"}}));
  EXPECT_EQ(Bytes(locked), before);
  EXPECT_EQ(NamesIn(editor_.Folder()), names);
  EXPECT_EQ(editor_.State().currentFileName, in.string());
}

// As root: another user's link in a folder made 1777 aims the save at a
// file of root's; the save is refused with the box and changes nothing.
TEST_F(Save, AnotherUsersLinkInAStickyFolderIsRefusedWithTheBox) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to act as another user (the rule is tested in atomic_file_test)";
  const std::filesystem::path in = LoadPattern(editor_, 8, 8);
  ::chmod(editor_.Folder().c_str(), 0755);
  const std::filesystem::path sticky = editor_.Folder() / "sticky";
  std::filesystem::create_directory(sticky);
  ::chmod(sticky.c_str(), 01777);
  const std::filesystem::path target = editor_.Folder() / "target.bmp";
  WriteTestBmp(target, 20, 20, Grey);
  const std::vector<char> before = Bytes(target);
  const std::filesystem::path link = sticky / "out.bmp";
  ASSERT_TRUE(AsOtherUser([&] { return ::symlink(target.c_str(), link.c_str()) == 0; }));
  SaveAs(link);
  EXPECT_EQ(Boxes(), (std::vector<CaptionAndText>{{"画像保存", "ファイルを保存できません"}}));
  EXPECT_EQ(Bytes(target), before);
  EXPECT_EQ(NamesIn(sticky), std::set<std::string>{"out.bmp"});
  EXPECT_EQ(editor_.State().currentFileName, in.string());
}

TEST_F(Save, ANewFileGetsTheUsualPermissions) {
  LoadPattern(editor_, 4, 4);
  const mode_t mask = ::umask(027);
  SaveAs(editor_.Folder() / "new.bmp");
  ::umask(mask);
  EXPECT_EQ(Boxes(), std::vector<CaptionAndText>{});
  EXPECT_EQ(PermissionBits(editor_.Folder() / "new.bmp"), 0640u);
}

}  // namespace
}  // namespace kavora::testing
