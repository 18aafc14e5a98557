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
    fs::remove_all(root_);
    for (const char* folder : {"start", "bin1", "bin2", "bin2/sub"}) fs::create_directories(root_ / folder);
    Touch("start/JPG2BMP.BAT");
    Touch("bin1/tool");
    Touch("bin2/tool");
    Touch("bin2/lower.bat");
    fs::create_directories(root_ / "bin1/dironly");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Touch(const char* name) { std::ofstream(root_ / name) << "#!/bin/sh\n"; }
  std::string P(const char* name) const { return (root_ / name).string(); }
  std::string Path() const { return "::" + P("bin1") + ":" + P("bin2"); }

  fs::path root_;
};

TEST_F(ProgramSearch, StartDirectoryFirstThenSearchPathInOrder) {
  struct Case {
    const char* name;
    std::string found;
  } cases[] = {
      {"JPG2BMP.BAT", P("start/JPG2BMP.BAT")},
      {"jpg2bmp.bat", P("start/JPG2BMP.BAT")},
      {"tool", P("bin1/tool")},
      {"LOWER.BAT", P("bin2/lower.bat")},
      {"dironly", ""},
      {"missing", ""},
      {"", ""},
      {"sub", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FindProgram(c.name, P("start"), Path()), c.found) << c.name;
}

TEST_F(ProgramSearch, NameWithSlashIsAPathOfItsOwn) {
  EXPECT_EQ(FindProgram(P("bin2/tool"), P("start"), Path()), P("bin2/tool"));
  EXPECT_EQ(FindProgram(P("bin2/nothing"), P("start"), Path()), "");
}

TEST_F(ProgramSearch, EmptySearchPathEntriesAreNotTheCurrentFolder) {
  fs::path previous = fs::current_path();
  fs::current_path(root_ / "bin1");
  EXPECT_EQ(FindProgram("tool", "", "::"), "");
  fs::current_path(previous);
}

TEST(BatchName, RecognisesBatExtensionInAnyCase) {
  EXPECT_TRUE(IsBatchName("JPG2BMP.BAT"));
  EXPECT_TRUE(IsBatchName("/x/y.bat"));
  EXPECT_FALSE(IsBatchName("BAT"));
  EXPECT_FALSE(IsBatchName("x.bath"));
  EXPECT_FALSE(IsBatchName("XSHARESET.EXE"));
}

}  // namespace
}  // namespace win
