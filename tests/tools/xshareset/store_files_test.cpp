// The server's files: blocks stored to and loaded from plain names inside
// its folder, and every name or file that would lead outside refused with
// nothing touched.
#include "tools/xshareset/store_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "tests/common/bmp_builder.h"
#include "tests/common/other_user.h"

namespace xshareset {
namespace {

using kavora::testing::AsOtherUser;
using kavora::testing::IsRoot;
using kavora::testing::kOtherUser;
using win::OwnerOf;

// A file that cannot be opened reads as an empty string, so a missing file fails a comparison with
// expected text instead of throwing.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test starts with the store folder opened below a temporary directory and with block 1
// holding "hello". temp_ is declared first and so destroyed last, after files_.
class StoreFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = temp_.path();
    // This has to come before OpenStoreFolder, which places its folder below this directory.
    // Nothing here creates the folder, so the check that it exists also shows that opening makes
    // it.
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    folder_ = (root_ / "data/kavora/xshare").string();
    std::string error;
    files_.emplace(OpenStoreFolder(error));
    ASSERT_TRUE(std::filesystem::is_directory(folder_)) << error;
    ASSERT_EQ(store_.Allocate(1, 5).status, 1);
    const std::vector<std::uint8_t> hello = {'h', 'e', 'l', 'l', 'o'};
    store_.Write(1, 0, 5, hello);
  }
  void TearDown() override { unsetenv("XDG_DATA_HOME"); }

  kavora::testing::TempDir temp_;
  std::filesystem::path root_;
  std::string folder_;
  std::optional<StoreFiles> files_;
  BlockStore store_;
};

TEST_F(StoreFilesTest, TheFolderIsPrivate) {
  struct stat info {};
  ASSERT_EQ(stat(folder_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The folder now exists with wider permissions, so a second opening has to check what it finds
  // and not only what it creates.
  chmod(folder_.c_str(), 0777);
  std::string error;
  EXPECT_FALSE(OpenStoreFolder(error).Valid()) << "a folder others may write to is refused";
  EXPECT_EQ(error, folder_ + ": others may write to it");
}

// The folder is reached through the descriptor opened at start-up: a
// folder on the way renamed and replaced by a link afterwards leads no
// request elsewhere.
TEST_F(StoreFilesTest, AFolderSwappedForALinkAfterTheStartLeadsNowhereElse) {
  const std::filesystem::path data = root_ / "data";
  // The decoy has an xshare folder of its own, so that the old path data/kavora/xshare still
  // resolves once kavora is a link to it. Both places hold an in.bin with different text, which
  // tells which one was read.
  std::filesystem::create_directories(data / "elsewhere/xshare");
  std::ofstream(data / "elsewhere/xshare/target.bin") << "precious";
  std::ofstream(data / "elsewhere/xshare/in.bin") << "elsewhere";
  std::ofstream(folder_ + "/in.bin") << "own";
  std::filesystem::rename(data / "kavora", data / "kavora.old");
  std::filesystem::create_directory_symlink("elsewhere", data / "kavora");
  EXPECT_EQ(files_->Save(store_, 1, "target.bin"), (Answer{1, 5}));
  EXPECT_EQ(ReadText(data / "elsewhere/xshare/target.bin"), "precious");
  EXPECT_EQ(ReadText(data / "kavora.old/xshare/target.bin"), "hello");
  // Loading gives the block the file's size: "own" has 3 bytes, where block 1 held 5 before.
  EXPECT_EQ(files_->Load(store_, 1, "in.bin"), (Answer{1, 3}));
  EXPECT_EQ(std::string(store_.Bytes(1)->begin(), store_.Bytes(1)->end()), "own");
}

// When another user owns a folder on the way, that user could swap what
// lies below it at any time: the folder is refused and no file request is
// answered. As root the other user is real and makes the swap; otherwise
// the walk is told that the folder belongs to another user.
TEST_F(StoreFilesTest, AWayThroughAnotherUsersFolderIsRefused) {
  const std::filesystem::path data = root_ / "data";
  const std::filesystem::path victim = root_ / "victim/xshare";
  std::filesystem::create_directories(victim);
  std::ofstream(victim / "target.bin") << "precious";
  OwnerOf ownerOf;
  if (IsRoot()) {
    // The other user needs to pass through the root directory to reach data, and owning data is
    // what lets that user rename entries in it.
    ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
    ASSERT_EQ(chown(data.c_str(), kOtherUser, kOtherUser), 0);
  } else {
    struct stat dataInfo {};
    ASSERT_EQ(stat(data.c_str(), &dataInfo), 0);
    // The folder is recognised by inode and device, whatever path led to it. Every other folder
    // keeps its real owner, so only this one can cause the refusal.
    ownerOf = [dataInfo](const struct stat& info) {
      return info.st_ino == dataInfo.st_ino && info.st_dev == dataInfo.st_dev ? kOtherUser : info.st_uid;
    };
  }
  std::string error;
  StoreFiles files(OpenStoreFolder(error, ownerOf));
  EXPECT_EQ(error, data.string() + ": owned by another user");
  // The second call overwrites the first one's error code. That loses nothing: if the rename
  // fails, the name kavora is still taken and making the link fails as well.
  const auto swap = [&] {
    std::error_code failed;
    std::filesystem::rename(data / "kavora", data / "kavora.old", failed);
    std::filesystem::create_directory_symlink(root_ / "victim", data / "kavora", failed);
    return !failed;
  };
  ASSERT_TRUE(IsRoot() ? AsOtherUser(swap) : swap());
  // The usual path now ends in the victim's folder, so an attempt to open the folder again by its
  // path would find target.bin there.
  EXPECT_EQ(files.Save(store_, 1, "target.bin"), kFailed);
  EXPECT_EQ(files.Load(store_, 1, "target.bin"), kFailed);
  EXPECT_EQ(ReadText(victim / "target.bin"), "precious");
}

// Links on the way are followed when they are the user's or root's.
TEST_F(StoreFilesTest, AnOwnLinkOnTheWayIsFollowed) {
  std::filesystem::create_directory_symlink(root_ / "data", root_ / "linked");
  setenv("XDG_DATA_HOME", (root_ / "linked").c_str(), 1);
  std::string error;
  StoreFiles files(OpenStoreFolder(error));
  EXPECT_EQ(files.Save(store_, 1, "through.bin"), (Answer{1, 5})) << error;
  // The file is read by the path without the link, which shows that both ways end in the same
  // folder.
  EXPECT_EQ(ReadText(folder_ + "/through.bin"), "hello");
}

TEST_F(StoreFilesTest, ABlockGoesToAFileAndComesBack) {
  const StoreFiles& files = *files_;
  EXPECT_EQ(files.Save(store_, 1, "greeting.bin"), (Answer{1, 5}));
  EXPECT_EQ(ReadText(folder_ + "/greeting.bin"), "hello");
  // Block 2 has a single byte, so the load below succeeds only by replacing its size along with
  // its contents.
  ASSERT_EQ(store_.Allocate(2, 1).status, 2);
  EXPECT_EQ(files.Load(store_, 2, "greeting.bin"), (Answer{1, 5}));
  EXPECT_EQ(std::string(store_.Bytes(2)->begin(), store_.Bytes(2)->end()), "hello");
  // The second save has different bytes under the same name: the file must be replaced, neither
  // kept nor appended to.
  store_.Fill(1, 'x');
  EXPECT_EQ(files.Save(store_, 1, "greeting.bin"), (Answer{1, 5}));
  EXPECT_EQ(ReadText(folder_ + "/greeting.bin"), "xxxxx");
  EXPECT_EQ(files.Load(store_, 3, "greeting.bin"), kFailed) << "no block 3";
  EXPECT_EQ(files.Save(store_, 3, "other.bin"), kFailed);
  // A save from an unknown block must fail before it creates the file, or an empty one would be
  // left behind.
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/other.bin"));
  EXPECT_EQ(files.Load(store_, 2, "missing.bin"), kFailed);
}

TEST_F(StoreFilesTest, NamesAndFilesLeadingOutsideAreRefused) {
  const StoreFiles& files = *files_;
  std::ofstream(root_ / "outside.bin") << "outside";
  std::filesystem::create_symlink(root_ / "outside.bin", folder_ + "/link.bin");
  std::filesystem::create_directory(folder_ + "/sub");
  // 256 characters are one more than the 255 that Linux file systems commonly allow for a name.
  const std::string longName(256, 'n');
  // The list mixes names that are refused for their form with two plain ones refused for what they
  // stand for: link.bin is a link to a file outside, and sub is a directory.
  const char* names[] = {"../outside.bin",
                         "../escape.bin",
                         "sub/inner.bin",
                         "/tmp/absolute.bin",
                         "..",
                         ".",
                         ".hidden",
                         "",
                         "link.bin",
                         "sub",
                         longName.c_str(),
                         nullptr};
  for (const char* name : names) {
    SCOPED_TRACE(name == nullptr ? "(null)" : name);
    EXPECT_EQ(files.Save(store_, 1, name), kFailed);
    EXPECT_EQ(files.Load(store_, 1, name), kFailed);
  }
  EXPECT_EQ(ReadText(root_ / "outside.bin"), "outside");
  EXPECT_FALSE(std::filesystem::exists(root_ / "escape.bin"));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/sub/inner.bin"));
  // Every failed load above was aimed at block 1, so its old contents show that none of them
  // changed it.
  EXPECT_EQ(std::string(store_.Bytes(1)->begin(), store_.Bytes(1)->end()), "hello");
  EXPECT_EQ(StoreFiles(win::UniqueFd()).Save(store_, 1, "fine.bin"), kFailed) << "no folder, no files";
}

}  // namespace
}  // namespace xshareset
