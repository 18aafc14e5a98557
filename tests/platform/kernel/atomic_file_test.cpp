// Which symbolic links a file's replacement follows: the kernel's rule for
// protected links, as a table of owners and folder modes, and as root with
// links that another user really planted in a shared sticky folder.
#include "platform/kernel/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/common/bmp_builder.h"
#include "tests/common/other_user.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using kavora::testing::AsOtherUser;
using kavora::testing::IsRoot;
using kavora::testing::kOtherUser;

constexpr uid_t kWriter = 1000;
constexpr uid_t kFolderOwner = 2000;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(MayFollowLink, InASharedStickyFolderOnlyTheWritersOrTheFolderOwnersLink) {
  struct Case {
    const char* what;
    mode_t folderMode;
    uid_t linkOwner;
    bool follows;
  };
  const Case cases[] = {
      {"sticky, everyone writes: another user's link", S_ISVTX | 0777, kOtherUser, false},
      {"sticky, everyone writes: the writer's link", S_ISVTX | 0777, kWriter, true},
      {"sticky, everyone writes: the folder owner's link", S_ISVTX | 0777, kFolderOwner, true},
      {"sticky, the group writes: another user's link", S_ISVTX | 0775, kOtherUser, true},
      {"not sticky, everyone writes", 0777, kOtherUser, true},
      {"a plain folder", 0755, kOtherUser, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct stat folder {};
    folder.st_mode = S_IFDIR | c.folderMode;
    folder.st_uid = kFolderOwner;
    struct stat link {};
    link.st_mode = S_IFLNK | 0777;
    link.st_uid = c.linkOwner;
    EXPECT_EQ(MayFollowLink(folder, link, kWriter), c.follows);
  }
}

// The case, as root: user 65534 plants links in a folder made
// 1777; root's writes through them are refused and change nothing, while
// root's own link there and another user's link elsewhere are followed.
class PlantedLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsRoot()) GTEST_SKIP() << "needs root to act as another user (the rule itself is tested above)";
    root_ = dir_.path();
    ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
    sticky_ = root_ / "sticky";
    fs::create_directory(sticky_);
    ASSERT_EQ(chmod(sticky_.c_str(), 01777), 0);
    std::ofstream(root_ / "target") << "root's";
  }
  // A link at name pointing to target, made by user 65534.
  static void PlantLink(const fs::path& target, const fs::path& name) {
    ASSERT_TRUE(AsOtherUser([&] { return ::symlink(target.c_str(), name.c_str()) == 0; }));
  }
  static int Replace(const fs::path& path) { return ReplaceFileContents(path.c_str(), "new", 3); }

  kavora::testing::TempDir dir_;
  fs::path root_;
  fs::path sticky_;
};

TEST_F(PlantedLinks, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
  PlantLink(root_ / "target", sticky_ / "out.bmp");
  PlantLink(root_ / "chosen", sticky_ / "dangling.bmp");
  for (const char* name : {"out.bmp", "dangling.bmp"}) {
    SCOPED_TRACE(name);
    errno = 0;
    EXPECT_EQ(Replace(sticky_ / name), 0);
    EXPECT_EQ(errno, EACCES);
    EXPECT_TRUE(IsRefusedLink((sticky_ / name).c_str()));
    EXPECT_TRUE(fs::is_symlink(sticky_ / name));
  }
  EXPECT_EQ(ReadText(root_ / "target"), "root's");
  EXPECT_FALSE(fs::exists(root_ / "chosen"));
  EXPECT_EQ(std::distance(fs::directory_iterator(sticky_), fs::directory_iterator()), 2)
      << "a temporary file was left";
}

TEST_F(PlantedLinks, OwnLinksAndLinksElsewhereAreFollowed) {
  fs::create_symlink(root_ / "target", sticky_ / "own.bmp");
  const fs::path plain = root_ / "plain";
  fs::create_directory(plain);
  ASSERT_EQ(chown(plain.c_str(), kOtherUser, kOtherUser), 0);
  PlantLink(root_ / "target", plain / "theirs.bmp");
  for (const fs::path& link : {sticky_ / "own.bmp", plain / "theirs.bmp"}) {
    SCOPED_TRACE(link.string());
    std::ofstream(root_ / "target") << "root's";
    EXPECT_EQ(Replace(link), 1);
    EXPECT_EQ(ReadText(root_ / "target"), "new");
    EXPECT_FALSE(IsRefusedLink(link.c_str()));
  }
}

}  // namespace
}  // namespace win
