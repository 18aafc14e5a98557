/*
 * Checks where sessions keep their files on disk, which folders are turned down, and when
 * leftovers are cleared. SessionFolder finds or makes one private folder under XDG_RUNTIME_DIR, or
 * else under TMPDIR, and each named session keeps its working files in a subfolder of it. The
 * fixture points the environment at a fresh temporary folder, so that no test touches the user's
 * real one. Cleaning is tied to the life of AssembledSession, which is why several tests open
 * blocks just to end a session at a chosen point.
 */
#include "platform/session/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/assembly/assembled_session.h"
#include "tests/common/bmp_builder.h"

namespace win::bridge {
namespace {

class RuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, so no test runs with an empty base path.
    ASSERT_FALSE(temp_.path().empty());
    base_ = temp_.path();
    // The last argument overwrites an existing value, so each test starts with its own folder even
    // after one that unset the variable.
    setenv("XDG_RUNTIME_DIR", base_.c_str(), 1);
  }
  kavora::testing::TempDir temp_;
  std::filesystem::path base_;
};

TEST_F(RuntimeFolderTest, MadePrivateUnderTheRuntimeFolder) {
  std::string error;
  const auto folder = SessionFolder(error);
  ASSERT_TRUE(folder) << error;
  EXPECT_EQ(*folder, (base_ / "kavora").string());
  struct stat info {};
  // lstat does not follow links, so this looks at the entry itself.
  ASSERT_EQ(lstat(folder->c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(SessionFolder(error)) << "an existing private folder is used again";
}

TEST_F(RuntimeFolderTest, WithoutRuntimeFolderTheTemporaryFolderServes) {
  unsetenv("XDG_RUNTIME_DIR");
  setenv("TMPDIR", base_.c_str(), 1);
  std::string error;
  const auto folder = SessionFolder(error);
  // Cleared before the first assertion that could leave the test, so that later tests never see
  // it.
  unsetenv("TMPDIR");
  ASSERT_TRUE(folder) << error;
  // The temporary folder is usually shared between users, so the name carries the user's number.
  EXPECT_EQ(*folder, (base_ / ("kavora-" + std::to_string(geteuid()))).string());
}

TEST_F(RuntimeFolderTest, RefusesFoldersOthersMayWriteOrThatAreNoFolders) {
  const std::filesystem::path folder = base_ / "kavora";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"group-writable",
       [&] {
         std::filesystem::create_directory(folder);
         // The mode is set separately because the one given at creation is narrowed by the umask,
         // which could take away the very bit under test.
         chmod(folder.c_str(), 0770);
       },
       "others may write to it"},
      {"world-writable",
       [&] {
         std::filesystem::create_directory(folder);
         // In 0703 the group has no rights, and the 3 gives others write and search, so only the
         // last digit can be the cause.
         chmod(folder.c_str(), 0703);
       },
       "others may write to it"},
      {"a link to a folder",
       [&] {
         std::filesystem::create_directory(base_ / "elsewhere");
         // The target is an ordinary folder; being a link is enough to be refused.
         std::filesystem::create_directory_symlink(base_ / "elsewhere", folder);
       },
       "not a folder"},
      {"a file", [&] { std::ofstream(folder.string()) << "x"; }, "not a folder"},
  };
  for (const Case& c : cases) {
    // Removing a link leaves its target in place, so the target needs a removal of its own before
    // the next case.
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(base_ / "elsewhere");
    c.make();
    std::string error;
    EXPECT_FALSE(SessionFolder(error)) << c.what;
    EXPECT_EQ(error, folder.string() + ": " + c.reason) << c.what;
  }
}

TEST_F(RuntimeFolderTest, RefusesAFolderOfAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  const std::filesystem::path folder = base_ / "kavora";
  std::filesystem::create_directory(folder);
  // With private rights, ownership is the only thing left to object to.
  chmod(folder.c_str(), 0700);
  ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
  std::string error;
  EXPECT_FALSE(SessionFolder(error));
  EXPECT_EQ(error, folder.string() + ": owned by another user");
}

// The session's own folder for working files lies beside its socket, is
// private, and goes with the session; one that is a link is removed when a
// session of that name starts, and what it points to is left alone.
TEST_F(RuntimeFolderTest, ASessionsFilesFolderIsPrivateAndGoesWithTheSession) {
  SessionOptions options;
  options.sessionName = "files-test";
  const std::filesystem::path expected = base_ / "kavora" / "files-test.files";
  {
    AssembledSession session(options);
    std::string error;
    const auto folder = session.FilesFolder(error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, expected.string());
    struct stat info {};
    ASSERT_EQ(lstat(folder->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A file inside makes sure that the folder is removed along with its contents.
    std::ofstream(expected / "tmp.bmp") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(expected));

  std::filesystem::create_directory(base_ / "elsewhere");
  std::ofstream(base_ / "elsewhere" / "keep") << "x";
  std::filesystem::create_directory_symlink(base_ / "elsewhere", expected);
  {
    AssembledSession session(options);
    // The link is gone as soon as the session exists, before the folder is first asked for.
    EXPECT_FALSE(std::filesystem::is_symlink(expected));
    std::string error;
    EXPECT_TRUE(session.FilesFolder(error)) << error;
  }
  EXPECT_TRUE(std::filesystem::exists(base_ / "elsewhere" / "keep"));
}

// A session killed before it could clean up leaves its files; the next
// session of that name, hosting or alone, starts with none, before it uses
// the folder. A session that joins, or one alone whose name a running host
// holds, leaves the host's files alone.
TEST_F(RuntimeFolderTest, ASessionStartsWithoutTheFilesOfAKilledOneOfItsName) {
  const std::filesystem::path folder = base_ / "kavora";
  // Imitates what a killed session leaves: working files and shared data under its name.
  const auto leave = [&](const std::string& name) {
    std::filesystem::create_directories(folder / (name + ".files"));
    std::filesystem::create_directories(folder / (name + ".shared"));
    std::ofstream(folder / (name + ".files") / "tmp.bmp") << "left";
    std::ofstream(folder / (name + ".shared") / "xshare") << "left";
  };
  for (const SessionRole role : {SessionRole::Host, SessionRole::Alone}) {
    SCOPED_TRACE(role == SessionRole::Host ? "host" : "alone");
    leave("killed");
    SessionOptions options;
    options.role = role;
    options.sessionName = "killed";
    // Only the constructor has run when the checks follow, so clearing cannot wait until the
    // folder is used.
    AssembledSession session(options);
    EXPECT_FALSE(std::filesystem::exists(folder / "killed.files/tmp.bmp"));
    // The shared data is checked for a host only; nothing is claimed about a session alone.
    if (role == SessionRole::Host) {
      EXPECT_FALSE(std::filesystem::exists(folder / "killed.shared/xshare"));
    }
  }

  SessionOptions hostOptions;
  hostOptions.role = SessionRole::Host;
  hostOptions.sessionName = "running";
  AssembledSession host(hostOptions);
  // A link shows that the host really holds the name, which the rest of the test depends on.
  ASSERT_NE(host.Link(), nullptr) << host.LinkError();
  std::string error;
  ASSERT_TRUE(host.FilesFolder(error)) << error;
  std::ofstream(folder / "running.files/tmp.bmp") << "in use";
  SessionOptions alone;
  alone.sessionName = "running";
  { AssembledSession second(alone); }
  {
    // A second host of the same name gets no link. Neither its start nor its end may touch the
    // files of the first.
    AssembledSession refused(hostOptions);
    EXPECT_EQ(refused.Link(), nullptr);
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "running.files/tmp.bmp"));
}

// The name becomes part of file names, so separators, blanks and a leading dot are refused, while
// a dot further in is fine. A name of 65 characters is too long.
TEST(SessionName, OnlyPlainFileNames) {
  for (const char* good : {"kavora-123", "a", "test_1.x", "ABC"}) EXPECT_TRUE(IsValidSessionName(good)) << good;
  for (const char* bad : {"", ".hidden", "a/b", "../x", "sp ace", "tab\t"})
    EXPECT_FALSE(IsValidSessionName(bad)) << bad;
  EXPECT_FALSE(IsValidSessionName(std::string(65, 'a')));
}

}  // namespace
}  // namespace win::bridge
