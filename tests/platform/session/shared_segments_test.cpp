// The session's shared objects: private zeroed memory without a session;
// with one, a 0600 file of the session's private folder that two mappers
// (two processes) share; files that are not this user's own are refused;
// a host's reset leaves nothing of an earlier session.
#include "platform/session/shared_segments.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/session/runtime_folder.h"
#include "tests/common/bmp_builder.h"

namespace win::bridge {
namespace {

// Checks memory segments that are looked up by session name and tag. The fixture points
// XDG_RUNTIME_DIR at a temporary directory, so files of the "demo" session land in
// runtime_/kavora/demo.shared, where the tests can inspect them or plant bad ones. Two
// SharedSegments objects in one process play the two mappers: a byte written through one is read
// through the other. Variable and folder must be in place before the first Map of a session.
class SharedSegmentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_ = std::filesystem::path(temp_.path()) / "runtime";
    std::filesystem::create_directories(runtime_);
    // create_directories leaves the mode to the umask; chmod makes it exactly 0700 on every
    // machine.
    chmod(runtime_.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }
  std::filesystem::path Folder() const { return runtime_ / "kavora" / "demo.shared"; }

  kavora::testing::TempDir temp_;
  std::filesystem::path runtime_;
};

TEST_F(SharedSegmentsTest, WithoutASessionTheMemoryIsPrivateAndZero) {
  SharedSegments one, two;
  auto* a = static_cast<unsigned char*>(one.Map("", "lib", 16));
  auto* b = static_cast<unsigned char*>(two.Map("", "lib", 16));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(a[i], 0);
  a[3] = 7;
  EXPECT_EQ(b[3], 0);
  EXPECT_EQ(one.Map("", "lib", 8), a) << "the same tag, the same memory";
  // The first Map fixed the size at 16: asking for 8 gives the same pointer, asking for 32 gives
  // nullptr.
  EXPECT_EQ(one.Map("", "lib", 32), nullptr) << "larger than first mapped";
  EXPECT_EQ(one.Map("", "../lib", 8), nullptr);
  EXPECT_FALSE(std::filesystem::exists(runtime_ / "kavora"));
}

TEST_F(SharedSegmentsTest, PrivateMemoryThatCannotBeHadIsRefusedNotThrown) {
  SharedSegments segments;
  EXPECT_EQ(segments.Map("", "huge", SIZE_MAX), nullptr);
  EXPECT_NE(segments.Map("", "huge", 16), nullptr) << "a refused size leaves the tag free";
}

TEST_F(SharedSegmentsTest, TwoMappersOfASessionShareOnePrivateFile) {
  SharedSegments one, two;
  auto* a = static_cast<unsigned char*>(one.Map("demo", "lib", 16));
  auto* b = static_cast<unsigned char*>(two.Map("demo", "lib", 16));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Different addresses prove two separate mappings, so the 42 read below went through the shared
  // file and not through one common pointer.
  EXPECT_NE(a, b);
  a[5] = 42;
  EXPECT_EQ(b[5], 42);
  struct stat info {};
  ASSERT_EQ(stat((Folder() / "lib").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(Folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  SharedSegments other;
  EXPECT_EQ(static_cast<unsigned char*>(other.Map("other", "lib", 16))[5], 0) << "another session";
}

TEST_F(SharedSegmentsTest, FilesThatAreNotPrivateAreRefused) {
  std::string error;
  // The folder must exist before the first Map, because the bad entries are planted in it by hand.
  ASSERT_TRUE(SessionFolder(error)) << error;
  ASSERT_TRUE(ResetSharedSegmentFolder(Folder().string(), error)) << error;
  std::ofstream(runtime_ / "elsewhere") << "data";
  // Following this link would lead Map to a file outside the folder; the read of "data" further
  // down shows that its content stayed untouched.
  std::filesystem::create_symlink(runtime_ / "elsewhere", Folder() / "link");
  std::ofstream(Folder() / "open") << "";
  chmod((Folder() / "open").c_str(), 0644);
  std::filesystem::create_directory(Folder() / "folder");
  SharedSegments segments;
  for (const char* tag : {"link", "open", "folder"}) EXPECT_EQ(segments.Map("demo", tag, 8), nullptr) << tag;
  std::ifstream in(runtime_ / "elsewhere");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "data");
  // This comes last: with the folder itself open to others, the refusals above would no longer
  // show which entry caused them.
  chmod(Folder().c_str(), 0777);
  EXPECT_EQ(segments.Map("demo", "fine", 8), nullptr) << "a folder others may write to";
}

TEST_F(SharedSegmentsTest, AResetFolderHoldsNothingOfAnEarlierSession) {
  {
    // The inner scope destroys the earlier mapper before the reset, so the 9 could come back only
    // through something left in the folder.
    SharedSegments earlier;
    static_cast<unsigned char*>(earlier.Map("demo", "lib", 16))[0] = 9;
  }
  std::string error;
  ASSERT_TRUE(ResetSharedSegmentFolder(Folder().string(), error)) << error;
  SharedSegments later;
  EXPECT_EQ(static_cast<unsigned char*>(later.Map("demo", "lib", 16))[0], 0);
  RemovePrivateFolder(Folder().string());
  EXPECT_FALSE(std::filesystem::exists(Folder()));
}

}  // namespace
}  // namespace win::bridge
