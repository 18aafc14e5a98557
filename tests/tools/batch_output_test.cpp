// Where kavora-batch writes OUT: standard output, devices and FIFOs
// directly, through symbolic links to their targets, regular files replaced
// whole; hard-linked files refused; long names; a nearly full file system;
// and no temporary file left by a failure or an interrupting signal.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include "batch_runner.h"
#include "bmp_files.h"
#include "ops/point_operations.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/other_user.h"
#include "tests/common/test_images.h"

namespace kavora::testing {
namespace {

namespace fs = std::filesystem;

std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class BatchOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeInput(20, 10); }
  // A random input picture of the given size, and the file `invert` makes
  // of it, computed in the process.
  void MakeInput(int width, int height) {
    std::mt19937 random(5);
    OwnedImage image(MakeRandomImage(width, height, random));
    ASSERT_TRUE(WriteBmpCopy(input, image.get()));
    InvertRegion({image.get(), 0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)});
    const std::string file = dir.File("expected.bmp");
    ASSERT_TRUE(WriteBmpCopy(file, image.get()));
    expected = TempDir::Read(file);
    fs::remove(file);
  }
  BatchResult Invert(const std::string& out) { return RunBatch(dir, {input, out, "invert"}); }
  // The names of the test folder, the input left out.
  std::set<std::string> Written() {
    std::set<std::string> names = NamesIn(dir.path());
    names.erase("in.bmp");
    return names;
  }

  GuardRecorder rec;
  TempDir dir;
  std::string input = dir.File("in.bmp");
  std::vector<std::uint8_t> expected;
  const std::vector<std::uint8_t> old = {1, 2, 3};
};

TEST_F(BatchOutputTest, DashWritesTheImageToStandardOutput) {
  const BatchResult result = Invert("-");
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(std::vector<std::uint8_t>(result.out.begin(), result.out.end()), expected);
  EXPECT_EQ(Written(), std::set<std::string>{});
}

// A character device is written, not replaced: our own null device where we
// may make one, else /dev/null (which an unprivileged run could not replace).
TEST_F(BatchOutputTest, ACharacterDeviceIsWrittenNotReplaced) {
  std::string device = dir.File("null");
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) device = "/dev/null";
  const BatchResult result = Invert(device);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(fs::is_character_file(device));
}

// The reader opens the FIFO first and reads while the tool writes.
TEST_F(BatchOutputTest, AFifoIsWrittenNotReplaced) {
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const pid_t tool = StartBatch({input, fifo, "invert"}, dir.File("stdout.txt"), dir.File("stderr.txt"));
  ASSERT_GT(tool, 0);
  std::vector<std::uint8_t> got;
  int status = -1;
  for (bool ended = false;;) {
    pollfd ready{reader, POLLIN, 0};
    ::poll(&ready, 1, 50);
    std::uint8_t buffer[65536];
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    if (n > 0) {
      got.insert(got.end(), buffer, buffer + n);
      continue;
    }
    if (ended) break;  // drained after the tool ended
    ended = ::waitpid(tool, &status, WNOHANG) == tool;
  }
  ::close(reader);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << FileText(dir.File("stderr.txt"));
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Written(), (std::set<std::string>{"pipe", "stderr.txt", "stdout.txt"}));
}

// Each row: the links made (name, what it points to), OUT, the file that
// must end up holding the image, and what the folder pictures/ then holds
// (it starts with target.bmp). The links stay as they were.
TEST_F(BatchOutputTest, ASymbolicLinkIsWrittenThroughToItsTarget) {
  using Names = std::set<std::string>;
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;
    std::string out;
    std::string target;
    Names pictures;
    // clang-format off
  } cases[] = {
      {"a link into another folder", {{"link.bmp", "pictures/target.bmp"}}, "link.bmp", "pictures/target.bmp",
       Names{"target.bmp"}},
      {"a chain of links", {{"first.bmp", "second.bmp"}, {"second.bmp", "pictures/target.bmp"}}, "first.bmp",
       "pictures/target.bmp", Names{"target.bmp"}},
      {"a link to a file not there yet", {{"new.bmp", "pictures/made.bmp"}}, "new.bmp", "pictures/made.bmp",
       Names{"made.bmp", "target.bmp"}},
      {"an absolute link", {{"absolute.bmp", dir.File("pictures/target.bmp")}}, "absolute.bmp",
       "pictures/target.bmp", Names{"target.bmp"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directory(dir.File("pictures"));
    dir.Write("pictures/target.bmp", old);
    for (const auto& [name, points] : c.links) fs::create_symlink(points, dir.File(name));
    const BatchResult result = Invert(dir.File(c.out));
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(TempDir::Read(dir.File(c.target)), expected);
    for (const auto& [name, points] : c.links) {
      EXPECT_TRUE(fs::is_symlink(dir.File(name))) << name;
      EXPECT_EQ(fs::read_symlink(dir.File(name)), points) << name;
      fs::remove(dir.File(name));
    }
    EXPECT_EQ(NamesIn(dir.File("pictures")), c.pictures);
    EXPECT_EQ(Written(), std::set<std::string>{"pictures"});
    fs::remove_all(dir.File("pictures"));
  }
}

// As root: user 65534 plants links in a folder made 1777, one to a file of
// root's, one to a name of its choosing; the tool follows neither.
TEST_F(BatchOutputTest, AnotherUsersLinkInAStickyFolderIsRefused) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to act as another user (the rule is tested in atomic_file_test)";
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const fs::path sticky = dir.File("sticky");
  fs::create_directory(sticky);
  ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
  const std::string target = dir.Write("target.bmp", old);
  ASSERT_TRUE(AsOtherUser([&] {
    return ::symlink(target.c_str(), (sticky / "out.bmp").c_str()) == 0 &&
           ::symlink(dir.File("chosen.bmp").c_str(), (sticky / "dangling.bmp").c_str()) == 0;
  }));
  for (const char* name : {"out.bmp", "dangling.bmp"}) {
    SCOPED_TRACE(name);
    const std::string out = (sticky / name).string();
    const BatchResult result = Invert(out);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, "kavora-batch: cannot write '" + out +
                              "': a symbolic link that another user made in a shared sticky folder, which is not "
                              "followed\n");
  }
  EXPECT_EQ(TempDir::Read(target), old);
  EXPECT_EQ(Written(), (std::set<std::string>{"sticky", "target.bmp"}));
  EXPECT_EQ(NamesIn(sticky), (std::set<std::string>{"dangling.bmp", "out.bmp"}));
}

TEST_F(BatchOutputTest, ALoopOfLinksIsRefusedAndLeftAlone) {
  fs::create_symlink("b.bmp", dir.File("a.bmp"));
  fs::create_symlink("a.bmp", dir.File("b.bmp"));
  const BatchResult result = Invert(dir.File("a.bmp"));
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_NE(result.err.find("kavora-batch: cannot write '" + dir.File("a.bmp") + "'"), std::string::npos)
      << result.err;
  EXPECT_EQ(fs::read_symlink(dir.File("a.bmp")), "b.bmp");
  EXPECT_EQ(Written(), (std::set<std::string>{"a.bmp", "b.bmp"}));
}

// Replacing a hard-linked file would part it from its other names, writing
// it in place could leave it cut: the tool refuses.
TEST_F(BatchOutputTest, AFileWithHardLinksIsRefusedAndLeftAlone) {
  const std::string out = dir.Write("out.bmp", old);
  fs::create_hard_link(out, dir.File("other.bmp"));
  const BatchResult result = Invert(out);
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.err,
            "kavora-batch: '" + out + "' has 2 hard links: write to a new name, or remove the other links first\n");
  EXPECT_EQ(TempDir::Read(out), old);
  EXPECT_EQ(fs::hard_link_count(out), 2u);
  EXPECT_EQ(Written(), (std::set<std::string>{"other.bmp", "out.bmp"}));
}

// Names up to the 255 bytes a folder allows, in ASCII and in Japanese
// (three bytes a character).
TEST_F(BatchOutputTest, TheLongestNamesAreWritten) {
  std::string japanese;
  for (int i = 0; i < 80; ++i) japanese += "画";
  for (const std::string& name : {std::string(251, 'a') + ".bmp", japanese + ".bmp"}) {
    SCOPED_TRACE(name.size());
    const BatchResult result = Invert(dir.File(name));
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(TempDir::Read(dir.File(name)), expected);
    EXPECT_EQ(Written(), std::set<std::string>{name});
    fs::remove(dir.File(name));
  }
}

// Files may not grow past 32 768 bytes: the 90 054-byte result cannot be
// written, and the old OUT stays whole.
TEST_F(BatchOutputTest, ANearlyFullFileSystemLeavesTheOldOutputAndNoTemporaryFile) {
  MakeInput(200, 150);
  const std::string out = dir.Write("out.bmp", old);
  BatchResult result;
  {
    FileSizeLimit nearlyFull(32768);
    result = Invert(out);
  }
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.err, "kavora-batch: cannot write '" + out + "': " + std::strerror(EFBIG) + "\n");
  EXPECT_EQ(TempDir::Read(out), old);
  EXPECT_EQ(Written(), std::set<std::string>{"out.bmp"});
}

// The largest picture takes long enough to write that a signal sent as soon
// as the temporary file appears (inotify) arrives while it is written. A run
// that finished first anyway is tried again.
TEST_F(BatchOutputTest, AnInterruptingSignalLeavesNoTemporaryFile) {
  MakeInput(kMaxImageWidth, kMaxImageHeight);
  const fs::path folder = dir.File("out");
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    bool interrupted = false;
    // clang-format off
    for (int attempt = 0; attempt < 5 && !interrupted; ++attempt) {
      fs::create_directory(folder);
      const int watch = ::inotify_init1(IN_CLOEXEC);
      ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);
      const pid_t tool = StartBatch({input, (folder / "out.bmp").string(), "invert"}, dir.File("stdout.txt"),
                                    dir.File("stderr.txt"));
      pollfd created{watch, POLLIN, 0};
      // clang-format on
      if (::poll(&created, 1, 60000) == 1) ::kill(tool, signal);
      const int status = WaitForBatch(tool);
      ::close(watch);
      interrupted = WIFSIGNALED(status);
      if (interrupted) EXPECT_EQ(WTERMSIG(status), signal);
      else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      // Only the complete result may be there (the signal may come after
      // the rename).
      const std::set<std::string> left = NamesIn(folder);
      EXPECT_TRUE(left.empty() || left == std::set<std::string>{"out.bmp"}) << *left.begin();
      fs::remove_all(folder);
    }
    EXPECT_TRUE(interrupted) << "the tool always finished before the signal arrived";
  }
}

}  // namespace
}  // namespace kavora::testing
