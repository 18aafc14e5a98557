// A BMP load (command 11, and the reload 13) whose file cannot be opened
// says so in the box "画像読込", naming the file and the reason; the file
// named at the program's start is reported on standard error instead.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/editor_entry.h"
#include "app/open_failed_box.h"
#include "debuglog/debug_log.h"
#include "platform/kernel/global_memory.h"
#include "platform/assembly/assembled_session.h"
#include "tests/app/editor_harness.h"
#include "tests/app/message_box_recorder.h"
#include "tests/common/bmp_builder.h"

namespace kavora::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kReload = 13;

// The change runs after the defaults are set, so it can override any of them. Fields it leaves
// alone keep describing a 24-bit 3 x 2 picture: the "too wide" case alters the width and not the
// rows.
std::vector<std::uint8_t> SmallBmp(const std::function<void(BmpFields&)>& change) {
  BmpFields fields;
  fields.width = 3;
  fields.height = 2;
  fields.rows = BlankRows(24, 3, 2);
  change(fields);
  return BuildBmp(fields);
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the editor opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Case {
  const char* what;
  // Puts the bad file at the given path, or does nothing when the file is to be missing.
  std::function<void(const fs::path&)> make;
  const char* reason;
};

TEST(OpenFailedBox, ALoadThatCannotOpenItsPictureSaysWhy) {
  const std::vector<Case> cases = {
      {"missing", [](const fs::path&) {}, "ファイルが見つかりません"},
      {"1 bit",
       [](const fs::path& p) {
         WriteBytes(p, SmallBmp([](BmpFields& f) {
                      // The default rows are laid out for 24 bits, so the depth, palette and rows
                      // have to change together.
                      f.bitsPerPixel = 1;
                      f.palette = {0, 0xFFFFFF};
                      f.rows = BlankRows(1, 3, 2);
                    }));
       },
       "この形式の画像は読めません"},
      {"PNG compression", [](const fs::path& p) { WriteBytes(p, SmallBmp([](BmpFields& f) { f.compression = 5; })); },
       "この形式の画像は読めません"},
      {"text", [](const fs::path& p) { std::ofstream(p) << "hello"; }, "この形式の画像は読めません"},
      {"too wide", [](const fs::path& p) { WriteBytes(p, SmallBmp([](BmpFields& f) { f.width = 8193; })); },
       "画像が大きすぎます（8192×2560まで）"},
      {"cut short", [](const fs::path& p) { WriteBytes(p, SmallBmp([](BmpFields& f) { f.fileSizeField = 500; })); },
       "画像ファイルが壊れています"},
      {"damaged RLE",
       [](const fs::path& p) {
         WriteBytes(p, SmallBmp([](BmpFields& f) {
                      f.bitsPerPixel = 8;
                      f.compression = 1;
                      f.palette = {0x123456};
                      f.rows.clear();
                      // A run of four pixels, then the end-of-bitmap code. The picture is only 3
                      // wide, so the run overshoots its row.
                      f.stream = {0x04, 0x00, 0x00, 0x01};
                    }));
       },
       "画像ファイルが壊れています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new editor for each case, so the zero checks at the end can't be affected by an earlier
    // load.
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    // The recorder still shows the real modal box, so something must answer it for the run to go
    // on.
    editor.AnswerEveryMessageBox();
    const fs::path path = editor.Folder() / "picture.bmp";
    c.make(path);
    MessageBoxRecorder boxes;
    editor.ChooseMenu({"ファイル", "画像読込(BMP)"});
    editor.AnswerFileDialog(path.string());
    editor.Run();
    // Asserted rather than expected, since the lines below index the first box.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, kOpenFailedCaption);
    EXPECT_EQ(boxes.Shown()[0].text, path.string() + "\n" + c.reason);
    EXPECT_EQ(editor.State().displayWindow, 0);
    EXPECT_EQ(editor.State().currentImage, 0);
  }
}

TEST(OpenFailedBox, AReloadOfAFileGoneSaysSo) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  editor.AnswerEveryMessageBox();
  const fs::path path = LoadPattern(editor, 4, 4);
  // Without a picture open at this point, the final check for no display window would prove
  // nothing.
  ASSERT_NE(editor.State().displayWindow, 0);
  fs::remove(path);
  // Made after the load, so the count of one covers the reload alone.
  MessageBoxRecorder boxes;
  editor.Command(kReload);
  editor.Run();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, path.string() + "\nファイルが見つかりません");
  // The failed reload doesn't keep the old picture on screen: its window is gone as well.
  EXPECT_EQ(editor.State().displayWindow, 0);
}

// Nobody could answer a box yet when the program starts: a file named on
// its command line that cannot be read is said on standard error.
TEST(OpenFailedBox, TheStartFileIsReportedOnStandardError) {
  // Declared first and so destroyed last, after the session and the recorder.
  win::ScopedGlobalHeap heap;
  win::AssembledSession session;
  MessageBoxRecorder boxes;
  TempDir dir;
  const std::string path = dir.File("absent.bmp");
  {
    Editor program;
    ::testing::internal::CaptureStderr();
    // Start still succeeds: an unreadable picture doesn't keep the program from starting.
    ASSERT_TRUE(program.Start(path));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "kavora: " + path + ": No such file or directory\n");
  }
  // Checked once the program has been destroyed, so a box shown while it closes would count too.
  EXPECT_TRUE(boxes.Shown().empty());
  SetDebugLogSink(nullptr);
}

}  // namespace
}  // namespace kavora::testing
