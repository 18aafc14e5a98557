/*
 * Builds a small tree on disk and checks which folders and files ListFolder reports for it, then
 * checks the path helpers on plain strings. The tree is made anew for each listing test and
 * removed after it, so a test may add links and pipes of its own.
 */
#include "platform/dialogs/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace win {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

class FolderListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = (fs::temp_directory_path() / ("kavora_listing_" + std::to_string(getpid()))).string();
    fs::remove_all(root_);
    for (const char* folder : {"Sub", "another", ".hidden_dir"}) fs::create_directories(fs::path(root_) / folder);
    for (const char* file : {"b.BMP", "a.bmp", "C.Bmp", "d.jpg", "noext", ".hidden.bmp", "Sub/inner.bmp"}) {
      std::ofstream(fs::path(root_) / file) << "x";
    }
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string root_;
};

TEST_F(FolderListingTest, ListsFoldersWithParentAndMatchingFilesSorted) {
  // The order ignores case: "another" comes before "Sub" and "b.BMP" before "C.Bmp", where byte
  // order would put capitals first. Names that start with a dot are left out, even .hidden.bmp,
  // which fits the pattern.
  FolderListing listing = ListFolder(root_, "*.BMP");
  EXPECT_EQ(listing.folders, (Names{"..", "another", "Sub"}));
  EXPECT_EQ(listing.files, (Names{"a.bmp", "b.BMP", "C.Bmp"}));
  EXPECT_EQ(ListFolder(root_, "*.*").files, (Names{"a.bmp", "b.BMP", "C.Bmp", "d.jpg", "noext"}));
  EXPECT_EQ(ListFolder(root_ + "/Sub", "*.BMP").files, (Names{"inner.bmp"}));
}

TEST_F(FolderListingTest, ListsOnlyFoldersAndRegularFilesAlsoThroughLinks) {
  const fs::path root = root_;
  ASSERT_EQ(mkfifo((root / "pipe.bmp").c_str(), 0600), 0);
  // Links are judged by what they lead to: to-pipe.bmp is dropped like the pipe itself, to-a.bmp
  // counts as a file and to-Sub as a folder.
  fs::create_symlink(root / "pipe.bmp", root / "to-pipe.bmp");
  fs::create_symlink(root / "a.bmp", root / "to-a.bmp");
  fs::create_symlink(root / "Sub", root / "to-Sub");
  FolderListing listing = ListFolder(root_, "*.BMP");
  EXPECT_EQ(listing.files, (Names{"a.bmp", "b.BMP", "C.Bmp", "to-a.bmp"}));
  EXPECT_EQ(listing.folders, (Names{"..", "another", "Sub", "to-Sub"}));
  EXPECT_TRUE(IsRegularFile(root_ + "/to-a.bmp"));
  for (const char* name : {"pipe.bmp", "to-pipe.bmp", "Sub", "missing.bmp"})
    EXPECT_FALSE(IsRegularFile(root_ + "/" + name)) << name;
}

TEST_F(FolderListingTest, RootHasNoParentAndMissingFolderIsEmpty) {
  EXPECT_NE(ListFolder("/", "*.*").folders.front(), "..");
  FolderListing missing = ListFolder(root_ + "/nothing", "*.*");
  EXPECT_TRUE(missing.files.empty());
  // A folder that does not exist still offers "..", so a dialog showing it has a way out.
  EXPECT_EQ(missing.folders, (Names{".."}));
}

TEST(FolderPaths, ResolveSplitAndDefaultExtension) {
  struct Case {
    const char* folder;
    const char* name;
    const char* resolved;
  } cases[] = {
      {"/home/u", "a.bmp", "/home/u/a.bmp"}, {"/home/u/", "../x", "/home/x"}, {"/home/u", "/abs/./y", "/abs/y"},
      {"/", "..", "/"},                       {"/a/b", "../../..", "/"},      {"/a", "b/", "/a/b"},
      {"/a", "画像 1.bmp", "/a/画像 1.bmp"},
  };
  // An absolute name replaces the folder, "." and ".." are worked out, and going up from "/" stays
  // at "/", as "/a/b" with "../../.." shows.
  for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.folder, c.name), c.resolved) << c.folder << " " << c.name;
  EXPECT_EQ(FolderOf("/a/b.bmp"), "/a");
  EXPECT_EQ(FolderOf("/b.bmp"), "/");
  EXPECT_EQ(NameOf("/a/b.bmp"), "b.bmp");
  EXPECT_EQ(WithDefaultExtension("/a/photo", "BMP"), "/a/photo.BMP");
  EXPECT_EQ(WithDefaultExtension("/a/photo.jpg", "BMP"), "/a/photo.jpg");
  // The dot in the folder name "a.d" is not taken for an extension; the file name alone decides.
  EXPECT_EQ(WithDefaultExtension("/a.d/photo", "JPG"), "/a.d/photo.JPG");
  EXPECT_EQ(WithDefaultExtension("/a/photo", ""), "/a/photo");
}

}  // namespace
}  // namespace win
