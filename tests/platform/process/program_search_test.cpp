/*
 * Checks where FindProgram looks for a name and in which order: the given own folders first, then
 * the entries of the search path. The ProgramSearch fixture builds a small folder tree for each
 * test, and P turns names in it into full paths. An empty result means "not found". IsBatchName is
 * checked separately at the end.
 */
#include "platform/process/program_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace win {
namespace {

namespace fs = std::filesystem;

class ProgramSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kavora_search_" + std::to_string(::getpid()));
    // Clears what a broken-off run with the same process id may have left, so that no stray file
    // is found.
    fs::remove_all(root_);
    for (const char* folder : {"own", "bin1", "bin2", "bin2/sub"}) fs::create_directories(root_ / folder);
    Touch("own/JPG2BMP.BAT");
    Touch("bin1/tool");
    Touch("bin2/tool");
    Touch("bin2/lower.bat");
    // A folder with a program-like name on the search path, which must not be returned as a
    // program.
    fs::create_directories(root_ / "bin1/dironly");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Touch(const char* name) { std::ofstream(root_ / name) << "#!/bin/sh\n"; }
  std::string P(const char* name) const { return (root_ / name).string(); }
  // The two leading colons make empty entries, which by shell custom mean the current folder, so
  // each search with this path also has to pass over them.
  std::string Path() const { return "::" + P("bin1") + ":" + P("bin2"); }

  fs::path root_;
};

TEST_F(ProgramSearch, OwnFolderFirstThenSearchPathInOrder) {
  struct Case {
    const char* name;
    std::string found;
  } cases[] = {
      {"JPG2BMP.BAT", P("own/JPG2BMP.BAT")},
      {"jpg2bmp.bat", P("own/JPG2BMP.BAT")},
      {"tool", P("bin1/tool")},
      {"LOWER.BAT", P("bin2/lower.bat")},
      {"dironly", ""},
      {"missing", ""},
      {"", ""},
      {"sub", ""},
  };
  // "tool" lies in both bin folders and the first one wins. Names match in any case, but the
  // result carries the spelling on disk: jpg2bmp.bat gives own/JPG2BMP.BAT.
  for (const Case& c : cases) EXPECT_EQ(FindProgram(c.name, {P("own")}, Path()), c.found) << c.name;
}

// The installed helper folder comes before the executable's folder; a
// helper folder that does not exist (a build tree has none) is passed by.
TEST_F(ProgramSearch, OwnFoldersInTheirOrder) {
  fs::create_directories(root_ / "helpers");
  Touch("helpers/XSHARESET.EXE");
  Touch("own/XSHARESET.EXE");
  Touch("own/only-own");
  struct Case {
    std::vector<std::string> folders;
    const char* name;
    std::string found;
  } cases[] = {
      {{P("helpers"), P("own")}, "XSHARESET.EXE", P("helpers/XSHARESET.EXE")},
      {{P("helpers"), P("own")}, "xshareset.exe", P("helpers/XSHARESET.EXE")},
      {{P("helpers"), P("own")}, "only-own", P("own/only-own")},
      {{P("helpers"), P("own")}, "tool", P("bin1/tool")},
      {{P("absent"), P("own")}, "XSHARESET.EXE", P("own/XSHARESET.EXE")},
      {{"", P("own")}, "XSHARESET.EXE", P("own/XSHARESET.EXE")},
  };
  // The order of folders decides before the spelling does: "xshareset.exe" gives the helper's file
  // although own has one too. An empty folder name is passed by like an absent one.
  for (const Case& c : cases) EXPECT_EQ(FindProgram(c.name, c.folders, Path()), c.found) << c.name;
}

TEST_F(ProgramSearch, NameWithSlashIsAPathOfItsOwn) {
  // Neither the own folders nor the search path are consulted here: the first path is returned as
  // given, and the second finds nothing.
  EXPECT_EQ(FindProgram(P("bin2/tool"), {P("own")}, Path()), P("bin2/tool"));
  EXPECT_EQ(FindProgram(P("bin2/nothing"), {P("own")}, Path()), "");
}

// A program planted in the current folder (say, a downloaded one) is never
// found, whatever relative entry the search path has.
TEST_F(ProgramSearch, SearchPathEntriesNamingTheCurrentFolderAreSkipped) {
  const fs::path previous = fs::current_path();
  struct Case {
    const char* currentFolder;
    const char* searchPath;
  } cases[] = {
      {"bin1", "::"},      {"bin1", "."}, {"bin1", "./"},       {"bin1", ".:"},
      {"bin1", "../bin1"}, {"", "bin1"},  {"", "./bin1:bin1/"}, {"bin2/sub", ".."},
  };
  for (const Case& c : cases) {
    fs::current_path(root_ / c.currentFolder);
    // In each case the entry leads to a folder that really holds "tool", for example ".." from
    // bin2/sub to bin2. An empty result therefore comes from refusing the entry, not from a
    // missing file.
    EXPECT_EQ(FindProgram("tool", {}, c.searchPath), "") << c.currentFolder << " with " << c.searchPath;
  }
  fs::current_path(root_ / "bin1");
  // The same folder written as an absolute path does count, even while it is the current one.
  EXPECT_EQ(FindProgram("tool", {}, ".:" + P("bin1")), P("bin1/tool"));
  // Leaves the tree before TearDown removes it; otherwise the process would stand in a deleted
  // folder.
  fs::current_path(previous);
}

TEST(BatchName, RecognisesBatExtensionInAnyCase) {
  EXPECT_TRUE(IsBatchName("JPG2BMP.BAT"));
  EXPECT_TRUE(IsBatchName("/x/y.bat"));
  // Without a dot the word is a plain name, not an extension.
  EXPECT_FALSE(IsBatchName("BAT"));
  EXPECT_FALSE(IsBatchName("x.bath"));
  EXPECT_FALSE(IsBatchName("XSHARESET.EXE"));
}

}  // namespace
}  // namespace win
