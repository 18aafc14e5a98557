// Files replaced by several threads at once: each file ends with its own
// last contents, and a signal that ends the program removes the temporary
// file of every writer, not only of one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/atomic_file.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class ConcurrentReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kavora_concurrent_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> Temporaries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".kv")) names.push_back(name);
    }
    return names;
  }

  fs::path folder_;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ConcurrentReplace, TwoThreadsWritingAtOnceEachKeepTheirOwnFile) {
  constexpr int kRounds = 200;
  const auto write = [&](const std::string& file) {
    for (int round = 0; round < kRounds; ++round) {
      const std::string text = file + " " + std::to_string(round);
      ASSERT_EQ(ReplaceFileContents((folder_ / file).c_str(), text.data(), text.size()), 1);
    }
  };
  std::thread first(write, "first");
  std::thread second(write, "second");
  first.join();
  second.join();
  EXPECT_EQ(ReadText(folder_ / "first"), "first " + std::to_string(kRounds - 1));
  EXPECT_EQ(ReadText(folder_ / "second"), "second " + std::to_string(kRounds - 1));
  EXPECT_TRUE(Temporaries().empty());
}

// A child keeps two threads replacing large files until SIGTERM ends it:
// neither thread's temporary file may stay behind.
TEST_F(ConcurrentReplace, ASignalRemovesTheTemporaryFilesOfAllWriters) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RemoveTemporaryFileOnSignals();
    const std::string bytes(8 << 20, 'x');
    const auto write = [&](const fs::path& file) {
      for (;;) ReplaceFileContents(file.c_str(), bytes.data(), bytes.size());
    };
    std::thread first(write, folder_ / "first");
    std::thread second(write, folder_ / "second");
    first.join();
    ::_exit(0);
  }
  // Wait until both writers have a temporary file, then end the child.
  for (int wait = 0; wait < 2000 && Temporaries().size() < 2; ++wait) ::usleep(1000);
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(Temporaries().empty());
}

}  // namespace
}  // namespace win
