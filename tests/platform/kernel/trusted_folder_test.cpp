// The way to a private folder: which folders and links on it are trusted,
// with the owners the walk sees put in place by the test (so that the
// cases mean the same run as root or as another user).
#include "platform/kernel/trusted_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/common/bmp_builder.h"
#include "tests/common/other_user.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using kavora::testing::kOtherUser;

ino_t Inode(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_ino;
}

TEST(OpenTrustedFolder, EachPartOnTheWayMustBeSafeFromOtherUsers) {
  struct Case {
    const char* what;
    const char* part;    // under the test folder: made before the walk
    mode_t mode;         // of that part (0: a link to "real")
    uid_t owner;         // that part's owner as the walk sees it
    std::string reason;  // empty: the folder opens
  };
  const uid_t self = ::geteuid();
  // Root's own folders are the user's own when the test runs as root.
  const std::string openToAll = self == 0 ? "" : ": others may write to it";
  const Case cases[] = {
      {"the user's own folders", "a", 0755, self, ""},
      {"a folder of root closed to others", "a", 0755, 0, ""},
      {"a sticky folder of root open to all", "a", 01777, 0, ""},
      {"a folder of root open to all", "a", 0777, 0, openToAll},
      {"a folder of another user", "a", 0755, kOtherUser, ": owned by another user"},
      {"the user's own link", "a", 0, self, ""},
      {"a link of root", "a", 0, 0, ""},
      {"a link of another user", "a", 0, kOtherUser, ": a link of another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const kavora::testing::TempDir dir;
    const fs::path base = dir.path();
    const fs::path part = base / c.part;
    fs::create_directory(base / "real");
    if (c.mode == 0) {
      fs::create_directory_symlink("real", part);
    } else {
      fs::create_directory(part);
      ::chmod(part.c_str(), c.mode);
    }
    const ino_t marked = Inode(part);
    const OwnerOf ownerOf = [&](const struct stat& info) { return info.st_ino == marked ? c.owner : info.st_uid; };
    std::string error;
    const UniqueFd folder = OpenTrustedFolder((part / "kavora/xshare").string(), error, ownerOf);
    EXPECT_EQ(folder.Valid(), c.reason.empty()) << error;
    if (!c.reason.empty()) {
      EXPECT_EQ(error, part.string() + c.reason);
    }
    if (folder.Valid()) {
      struct stat info {};
      ASSERT_EQ(::fstat(folder.Get(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0700u) << "made private";
    }
  }
}

TEST(OpenTrustedFolder, TheFolderItselfMustBeTheUsersAndPrivate) {
  const kavora::testing::TempDir dir;
  const fs::path folder = fs::path(dir.path()) / "store";
  fs::create_directory(folder);
  std::string error;
  EXPECT_TRUE(OpenTrustedFolder(folder.string(), error).Valid()) << error;
  ::chmod(folder.c_str(), 0770);
  EXPECT_FALSE(OpenTrustedFolder(folder.string(), error).Valid());
  EXPECT_EQ(error, folder.string() + ": others may write to it");
  ::chmod(folder.c_str(), 0700);
  const ino_t marked = Inode(folder);
  const OwnerOf ownerOf = [&](const struct stat& info) { return info.st_ino == marked ? kOtherUser : info.st_uid; };
  EXPECT_FALSE(OpenTrustedFolder(folder.string(), error, ownerOf).Valid());
  EXPECT_EQ(error, folder.string() + ": owned by another user");
  EXPECT_FALSE(OpenTrustedFolder("relative/store", error).Valid());
  EXPECT_EQ(error, "relative/store: not an absolute path");
}

}  // namespace
}  // namespace win
