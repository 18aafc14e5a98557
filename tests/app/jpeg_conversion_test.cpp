// JPEG load (16), save (17) and reload (13) through the real converters
// JPG2BMP.BAT and BMP2JPG.BAT, with the watch on timer 8888 stepped by the
// virtual clock while the converters run in real time.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/conversion_watch.h"
#include "app/file_commands.h"
#include "app/jpeg_commands.h"
#include "app/open_failed_box.h"
#include "editor/editor_state.h"
#include "platform/process/console_window.h"
#include "platform/user/message_box_window.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/message_box_recorder.h"

extern char** environ;

namespace kavora::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kJpegLoad = 16;
constexpr int kJpegSave = 17;
constexpr int kReload = 13;

// Runs a program from the search path with an argument vector; its exit
// status, or -1 when it could not run.
int RunProgram(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

Rgb Smooth(int x, int y) { return {x * 4 % 256, y * 5 % 256, (x + y) * 2 % 256}; }

// A JPEG made with cjpeg from a smooth test image.
void MakeJpeg(const fs::path& jpeg, int width, int height) {
  const fs::path bmp = jpeg.parent_path() / "source.bmp";
  WriteTestBmp(bmp, width, height, Smooth);
  ASSERT_EQ(RunProgram({"cjpeg", "-outfile", jpeg.string(), bmp.string()}), 0);
}

// What djpeg alone makes of a JPEG, as a BMP file.
fs::path Decoded(const fs::path& jpeg) {
  const fs::path bmp = jpeg.parent_path() / "decoded.bmp";
  EXPECT_EQ(RunProgram({"djpeg", "-bmp", "-outfile", bmp.string(), jpeg.string()}), 0);
  return bmp;
}

bool SameAsFile(ImageBlock image, const fs::path& bmp, int width, int height) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (PixelOf(image, x, y) != FilePixel(bmp, x, y)) return false;
    }
  }
  return true;
}

double Psnr(const fs::path& bmp, int width, int height, const std::function<Rgb(int, int)>& reference) {
  double squares = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb a = FilePixel(bmp, x, y);
      const Rgb b = reference(x, y);
      squares += (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
    }
  }
  const double mean = squares / (3.0 * width * height);
  return mean == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mean);
}

// A program on the search path in place of a system one, running script.
fs::path StandIn(const fs::path& folder, const std::string& name, const std::string& script) {
  fs::create_directories(folder);
  std::ofstream(folder / name) << "#!/bin/sh\n" << script << "\n";
  chmod((folder / name).c_str(), 0755);
  return folder;
}

// The search path for the converters: their build folder first unless
// left out, then an optional folder, then the system's (djpeg, cjpeg).
class SearchPath {
 public:
  explicit SearchPath(bool withConverters, const std::string& before = "") : old_(std::getenv("PATH")) {
    std::string path = withConverters ? std::string(KAVORA_CONVERTER_DIR) + ":" : "";
    if (!before.empty()) path += before + ":";
    setenv("PATH", (path + "/usr/bin:/bin").c_str(), 1);
  }
  ~SearchPath() { setenv("PATH", old_.c_str(), 1); }
  SearchPath(const SearchPath&) = delete;
  SearchPath& operator=(const SearchPath&) = delete;

 private:
  std::string old_;
};

class JpegConversionTest : public ::testing::Test {
 protected:
  void Open(int system) {
    HarnessOptions options;
    options.system = system;
    editor_.emplace(options);
    ASSERT_EQ(editor_->Start(), 1);
  }
  EditorHarness& Editor() { return *editor_; }
  EditorState& State() { return editor_->State(); }
  fs::path Folder() const { return editor_->Folder(); }

  // Sends a JPEG command and answers its file dialog with name.
  void CommandWithFile(int command, const fs::path& name) {
    Editor().Command(command);
    Editor().AnswerFileDialog(name.string());
    Editor().Run();
  }
  // Makes a JPEG in the harness folder and sends command 16 for it.
  fs::path StartJpegLoad(const std::string& name, int width, int height) {
    const fs::path jpeg = Folder() / name;
    MakeJpeg(jpeg, width, height);
    CommandWithFile(kJpegLoad, jpeg);
    return jpeg;
  }
  // Whether the document is the JPEG file's picture as djpeg alone makes
  // it (in decoded), in a display window captioned with its full name.
  ::testing::AssertionResult ShowsJpeg(const fs::path& jpeg, const fs::path& decoded, int width, int height) {
    if (State().displayWindow == 0) return ::testing::AssertionFailure() << "no display window";
    if (Caption() != jpeg.string()) return ::testing::AssertionFailure() << "caption " << Caption();
    if (State().fileKind != kJpegDocument) return ::testing::AssertionFailure() << "FileKind " << State().fileKind;
    if (!SameAsFile(State().currentImage, decoded, width, height))
      return ::testing::AssertionFailure() << "other pixels than djpeg's";
    return ::testing::AssertionSuccess();
  }
  // Steps the clock (and real time, for the converter) until the watch is
  // idle again; false after 20 seconds.
  bool RunWatch() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (State().conversionWatch.state != WatchState::kIdle) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Editor().Session().AdvanceClock(win::kConsolePollMs);
      Editor().Run();
    }
    return true;
  }
  // The session's folder of temporary files.
  fs::path TempFolder() { return ConversionFolder(editor_->State()); }
  // Whether the folder of temporary files is empty.
  ::testing::AssertionResult NoTemporaryLeft() {
    for (const auto& entry : fs::directory_iterator(TempFolder()))
      return ::testing::AssertionFailure() << "left behind: " << entry.path();
    return ::testing::AssertionSuccess();
  }
  std::string Caption() { return win::GetWindowText(editor_->State().displayWindow); }
  // The log lines the watch writes, consecutive repeats shown once.
  std::vector<std::string> WatchLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : editor_->LogLines()) {
      const std::string label = line.substr(0, line.find('['));
      const bool watch = label == "KavorConvJB" || label == "KavorConvBJ" || label == "JPG2BMP" ||
                         label == "BMP2JPG" || label == "完了" || label == "DosExecChk";
      if (watch && (lines.empty() || lines.back() != line)) lines.push_back(line);
    }
    return lines;
  }

  std::optional<EditorHarness> editor_;
};

// A plain name, and one with blanks, quotes, a semicolon and Japanese that
// must reach the converter as one argument and run nothing else.
TEST_F(JpegConversionTest, LoadShowsWhatTheDecoderMakesAndReloadConvertsAgain) {
  SearchPath path(true);
  for (const char* name : {"photo.jpg", "写真 \"1\"; touch injected.jpg"}) {
    SCOPED_TRACE(name);
    Open(95);
    const fs::path jpeg = Folder() / name;
    MakeJpeg(jpeg, 40, 24);
    const fs::path decoded = Decoded(jpeg);
    CommandWithFile(kJpegLoad, jpeg);
    EXPECT_EQ(State().displayWindow, 0);  // the converter runs first
    ASSERT_TRUE(RunWatch());
    EXPECT_TRUE(ShowsJpeg(jpeg, decoded, 40, 24));
    EXPECT_EQ(State().currentFileName, "\\tmp.bmp");
    EXPECT_EQ(fs::status(TempFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(NoTemporaryLeft());

    Editor().Command(kReload);
    Editor().Run();
    EXPECT_EQ(State().displayWindow, 0);
    const std::vector<std::string> lines = WatchLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("KavorConvJB"); }),
              2);  // converted anew, not read again
    ASSERT_TRUE(RunWatch());
    EXPECT_TRUE(ShowsJpeg(jpeg, decoded, 40, 24));
    EXPECT_FALSE(fs::exists(Folder() / "injected"));
    EXPECT_FALSE(fs::exists("injected"));
    editor_.reset();
  }
}

TEST_F(JpegConversionTest, SaveWritesAJpegCloseToTheImageAndLoadsNothing) {
  SearchPath path(true);
  Open(95);
  constexpr int kWidth = 64;
  constexpr int kHeight = 48;
  const fs::path bmp = Folder() / "in.bmp";
  WriteTestBmp(bmp, kWidth, kHeight, Smooth);
  Editor().ChooseMenu({"ファイル", "画像読込(BMP)"});
  Editor().AnswerFileDialog(bmp.string());
  Editor().Run();
  const win::HWND display = State().displayWindow;
  ASSERT_NE(display, 0);
  const fs::path jpeg = Folder() / "out.jpg";
  CommandWithFile(kJpegSave, jpeg);
  EXPECT_EQ(Caption(), jpeg.string());
  EXPECT_EQ(State().fileKind, kJpegDocument);
  EXPECT_EQ(State().jpegFileName, jpeg.string());
  ASSERT_TRUE(RunWatch());
  EXPECT_EQ(State().displayWindow, display);  // nothing loaded
  EXPECT_EQ(PixelOf(State().currentImage, 10, 20), Smooth(10, 20));
  ASSERT_FALSE(WatchLines().empty());
  EXPECT_EQ(WatchLines().back(), "DosExecChk[exit]");
  EXPECT_EQ(win::FindWindow(win::kConsoleClass, nullptr), 0);  // the finished console was closed
  const double psnr = Psnr(Decoded(jpeg), kWidth, kHeight, Smooth);
  RecordProperty("psnr_db", std::to_string(psnr));
  EXPECT_GT(psnr, 45.0);  // 49.1 dB with quality 90
}

// The running console keeps the watch going: djpeg waits for a gate file
// until the first ticks have passed.
struct LogCase {
  int system;
  bool scanLines;  // the 95 style logs its window scan
};

TEST_F(JpegConversionTest, WatchLogsItsStepsInOrder) {
  for (const LogCase c : {LogCase{95, true}, LogCase{31, false}}) {
    SCOPED_TRACE(c.system);
    Open(c.system);
    const fs::path gate = Folder() / "gate";
    const fs::path shim =
        StandIn(Folder() / "shim", "djpeg",
                "while [ ! -e '" + gate.string() + "' ]; do sleep 0.01; done\nexec /usr/bin/djpeg \"$@\"");
    SearchPath path(true, shim.string());
    const fs::path jpeg = StartJpegLoad("a.jpg", 16, 16);
    Editor().Session().AdvanceClock(kWatchPeriodMs + 2 * kWatchPeriod95Ms);
    EXPECT_EQ(State().conversionWatch.state, WatchState::kWatching);
    EXPECT_NE(win::FindWindow(win::kConsoleClass, "JPG2BMP"), 0);
    std::ofstream(gate).put('\n');
    ASSERT_TRUE(RunWatch());
    EXPECT_NE(State().displayWindow, 0);
    // The log shows the first 64 characters of the command line.
    const std::string line = "JPG2BMP.BAT " + (TempFolder() / "tmp-1.bmp").string() + " " + jpeg.string();
    ASSERT_GT(line.size(), 64u);
    std::vector<std::string> expected = {"KavorConvJB[" + line.substr(0, 64) + "]"};
    if (c.scanLines) {
      expected.insert(expected.end(), {"JPG2BMP[JPG2BMP]", "JPG2BMP[完了 - JPG2BMP]", "完了[完了 - JPG2BMP]"});
    }
    expected.push_back("DosExecChk[exit]");
    EXPECT_EQ(WatchLines(), expected);
    EXPECT_EQ(win::FindWindow(win::kConsoleClass, nullptr), 0);
    editor_.reset();
  }
}

TEST_F(JpegConversionTest, ABmpOpenedWhileAJpegConvertsStays) {
  SearchPath path(true);
  Open(95);
  StartJpegLoad("a.jpg", 16, 16);
  const fs::path bmp = LoadPattern(Editor(), 20, 10);
  const win::HWND display = State().displayWindow;
  ASSERT_NE(display, 0);
  ASSERT_TRUE(RunWatch());
  EXPECT_EQ(State().displayWindow, display);
  EXPECT_EQ(Caption(), bmp.string());
  EXPECT_EQ(State().fileKind, kBmpDocument);
  EXPECT_EQ(PixelOf(State().currentImage, 19, 9), Pattern(19, 9));
}

// Without a converter nothing shows a console: the watch takes the
// conversion as finished at the first tick that finds none and ends at the
// next one, saying that the converter could not be started.
struct MissingCase {
  int system;
  unsigned idleAfterMs;
};

TEST_F(JpegConversionTest, AMissingConverterEndsTheWatchAfterTheFirstTicksAndSaysSo) {
  for (const MissingCase c :
       {MissingCase{95, kWatchPeriodMs + 2 * kWatchPeriod95Ms}, MissingCase{31, 2 * kWatchPeriodMs}}) {
    SCOPED_TRACE(c.system);
    Open(c.system);
    Editor().AnswerEveryMessageBox();
    const fs::path jpeg = Folder() / "a.jpg";
    MakeJpeg(jpeg, 16, 16);
    SearchPath path(false);
    MessageBoxRecorder boxes;
    CommandWithFile(kJpegLoad, jpeg);
    Editor().Session().AdvanceClock(c.idleAfterMs - 1);
    EXPECT_NE(State().conversionWatch.state, WatchState::kIdle);
    EXPECT_TRUE(boxes.Shown().empty());
    Editor().Session().AdvanceClock(1);
    EXPECT_EQ(State().conversionWatch.state, WatchState::kIdle);
    EXPECT_TRUE(Editor().LogHas("DosExecChk[exit]"));
    EXPECT_EQ(State().displayWindow, 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, kOpenFailedCaption);
    EXPECT_EQ(boxes.Shown()[0].text, jpeg.string() + "\nJPEG変換プログラムが見つかりません");
    editor_.reset();
  }
}

// A file whose header passes but which the decoder cannot read (no
// quantization table: its marker turned into an application segment).
void DamageQuantizationTables(const fs::path& jpeg) {
  std::ifstream in(jpeg, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  for (std::size_t at = bytes.find("\xFF\xDB"); at != std::string::npos; at = bytes.find("\xFF\xDB", at))
    bytes[at + 1] = '\xE5';
  std::ofstream(jpeg, std::ios::binary) << bytes;
}

// A failed load says why in the box for a picture that cannot be opened,
// and loads nothing, not even the picture of the conversion before it. A
// file that is no JPEG at all is refused before any converter runs.
TEST_F(JpegConversionTest, AJpegThatCannotBeLoadedIsSaidAndTheEditorGoesOn) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;
    bool converted;
  };
  const std::vector<Case> cases = {
      {"no JPEG", [](const fs::path& p) { std::ofstream(p) << "not a JPEG file at all"; },
       "この形式の画像は読めません", false},
      {"missing", [](const fs::path&) {}, "ファイルが見つかりません", false},
      {"damaged",
       [](const fs::path& p) {
         MakeJpeg(p, 16, 16);
         DamageQuantizationTables(p);
       },
       "JPEGを変換できませんでした", true},
  };
  SearchPath path(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(95);
    Editor().AnswerEveryMessageBox();
    StartJpegLoad("good.jpg", 16, 16);
    ASSERT_TRUE(RunWatch());
    ASSERT_NE(State().displayWindow, 0);
    const fs::path bad = Folder() / "bad.jpg";
    c.make(bad);
    MessageBoxRecorder boxes;
    const std::size_t conversions = WatchLines().size();
    CommandWithFile(kJpegLoad, bad);
    ASSERT_TRUE(RunWatch());
    EXPECT_EQ(WatchLines().size() > conversions, c.converted);
    EXPECT_EQ(State().displayWindow, 0);
    EXPECT_EQ(State().currentImage, 0);
    EXPECT_EQ(State().fileKind, kNoDocument);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, kOpenFailedCaption);
    EXPECT_EQ(boxes.Shown()[0].text, bad.string() + "\n" + c.reason);
    EXPECT_TRUE(NoTemporaryLeft());
    // Without a document the reload has nothing to convert again.
    const std::size_t logged = Editor().LogLines().size();
    Editor().Command(kReload);
    Editor().Run();
    EXPECT_EQ(State().conversionWatch.state, WatchState::kIdle);
    EXPECT_EQ(Editor().LogLines().size(), logged);
    const fs::path bmp = LoadPattern(Editor(), 8, 8);
    EXPECT_EQ(Caption(), bmp.string());
    editor_.reset();
  }
}

// An 809-byte file whose frame header claims 30000 x 30000 pixels.
// It is refused from its header: no converter decodes it.
TEST_F(JpegConversionTest, AJpegLargerThanAnyImageIsRefusedBeforeAnyConverterRuns) {
  SearchPath path(true);
  Open(95);
  Editor().AnswerEveryMessageBox();
  const fs::path bomb = Folder() / "bomb.jpg";
  std::ofstream(bomb, std::ios::binary) << std::string("\xFF\xD8\xFF\xE0\x00\x04JF", 8)
                                        << std::string(
                                               "\xFF\xC0\x00\x11\x08\x75\x30\x75\x30\x03"
                                               "\x01\x22\x00\x02\x11\x01\x03\x11\x01",
                                               19)
                                        << std::string(780, '\0') << "\xFF\xD9";
  MessageBoxRecorder boxes;
  CommandWithFile(kJpegLoad, bomb);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, kOpenFailedCaption);
  EXPECT_EQ(boxes.Shown()[0].text, bomb.string() + "\n画像が大きすぎます（8192×2560まで）");
  EXPECT_EQ(State().conversionWatch.state, WatchState::kIdle);
  EXPECT_TRUE(WatchLines().empty());
  EXPECT_EQ(win::FindWindow(win::kConsoleClass, nullptr), 0);
  EXPECT_TRUE(NoTemporaryLeft());
}

// Lowers the largest file this process and its children may write, with
// SIGXFSZ ignored so that a write past it fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lower = old_;
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

// The temporary file cannot be written (a file-size limit): the save says
// so and starts no converter.
TEST_F(JpegConversionTest, ASaveThatCannotWriteTheTemporaryFileSaysSo) {
  SearchPath path(true);
  Open(95);
  const fs::path bmp = LoadPattern(Editor(), 8, 8);
  MessageBoxRecorder boxes;
  {
    FileSizeLimit limit(100);
    Editor().Command(kJpegSave);
    Editor().AnswerFileDialog((Folder() / "out.jpg").string());
    Editor().AnswerMessageBox();
    Editor().Run();
  }
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, kSaveFailedText);
  EXPECT_EQ(State().conversionWatch.state, WatchState::kIdle);
  EXPECT_EQ(WatchLines(), std::vector<std::string>{});
  EXPECT_EQ(Caption(), bmp.string());
  EXPECT_EQ(State().fileKind, kBmpDocument);
  EXPECT_EQ(PixelOf(State().currentImage, 7, 7), Pattern(7, 7));
  EXPECT_TRUE(NoTemporaryLeft());
}

// The converter fails (an encoder that cannot write, or no converter at
// all): the old file stays, the save-failed box says so, and caption, file
// names, FileKind and the mark of unsaved changes are as before the save,
// for a BMP and a JPEG document.
TEST_F(JpegConversionTest, AFailedJpegSaveSaysSoAndPutsTheDocumentBack) {
  struct Case {
    const char* what;
    bool converters;
    bool fromJpeg;
  };
  for (const Case c : {Case{"encoder fails", true, false}, Case{"no converter", false, false},
                       Case{"encoder fails on a JPEG document", true, true}}) {
    SCOPED_TRACE(c.what);
    Open(95);
    Editor().AnswerEveryMessageBox();
    const fs::path shim = StandIn(Folder() / "shim", "cjpeg", "echo 'cjpeg: disk full' >&2; exit 1");
    std::optional<SearchPath> path(std::in_place, true);
    std::string caption;
    if (c.fromJpeg) {
      StartJpegLoad("first.jpg", 16, 16);
      ASSERT_TRUE(RunWatch());
      caption = (Folder() / "first.jpg").string();
    } else {
      caption = LoadPattern(Editor(), 8, 8).string();
    }
    Editor().Command(110);  // invert: the picture is in no file now
    Editor().Run();
    ASSERT_TRUE(State().documentChanged);
    const win::HWND display = State().displayWindow;
    const std::string fileName = State().currentFileName;
    const std::string jpegFileName = State().jpegFileName;
    const int fileKind = State().fileKind;
    const fs::path keep = Folder() / "keep.jpg";
    std::ofstream(keep) << "the old picture";
    path.emplace(c.converters, shim.string());
    MessageBoxRecorder boxes;
    CommandWithFile(kJpegSave, keep);
    EXPECT_EQ(Caption(), keep.string());  // as the save starts
    ASSERT_TRUE(RunWatch());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, kSaveFailedCaption);
    EXPECT_EQ(boxes.Shown()[0].text, kSaveFailedText);
    EXPECT_EQ(State().displayWindow, display);
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(State().currentFileName, fileName);
    EXPECT_EQ(State().jpegFileName, jpegFileName);
    EXPECT_EQ(State().fileKind, fileKind);
    EXPECT_TRUE(State().documentChanged);
    std::ifstream in(keep);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "the old picture");
    EXPECT_TRUE(NoTemporaryLeft());
    editor_.reset();
  }
}

// A load started while a save's converter has not yet read its temporary
// file: each has a file of its own, so the save still writes the picture
// saved, and both files are gone when their watches end.
TEST_F(JpegConversionTest, ALoadDuringASaveLosesNothing) {
  Open(95);
  Editor().AnswerEveryMessageBox();
  MessageBoxRecorder boxes;
  constexpr int kWidth = 64;
  constexpr int kHeight = 48;
  const fs::path bmp = Folder() / "in.bmp";
  WriteTestBmp(bmp, kWidth, kHeight, Smooth);
  const fs::path jpeg = Folder() / "a.jpg";
  MakeJpeg(jpeg, 16, 16);
  const fs::path decoded = Decoded(jpeg);
  // BMP2JPG waits before it starts, found ahead of the real converters.
  const fs::path gate = Folder() / "gate";
  const fs::path shim = StandIn(Folder() / "shim", "BMP2JPG.BAT",
                                "while [ ! -e '" + gate.string() + "' ]; do sleep 0.01; done\nexec /bin/sh '" +
                                    KAVORA_CONVERTER_DIR + "/BMP2JPG.BAT' \"$@\"");
  SearchPath path(false, shim.string() + ":" + KAVORA_CONVERTER_DIR);
  Editor().ChooseMenu({"ファイル", "画像読込(BMP)"});
  Editor().AnswerFileDialog(bmp.string());
  Editor().Run();
  const fs::path saved = Folder() / "saved.jpg";
  CommandWithFile(kJpegSave, saved);
  CommandWithFile(kJpegLoad, jpeg);
  ASSERT_TRUE(RunWatch());
  EXPECT_TRUE(ShowsJpeg(jpeg, decoded, 16, 16));
  EXPECT_FALSE(fs::exists(saved));                        // the save's encoder still waits
  EXPECT_FALSE(State().conversionWatch.earlier.empty());  // the save, no longer followed
  std::ofstream(gate).put('\n');
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!State().conversionWatch.earlier.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Editor().Session().AdvanceClock(win::kConsolePollMs);
    Editor().Run();
  }
  EXPECT_TRUE(State().conversionWatch.earlier.empty());
  ASSERT_TRUE(fs::exists(saved));
  const double psnr = Psnr(Decoded(saved), kWidth, kHeight, Smooth);
  EXPECT_GT(psnr, 45.0);
  EXPECT_TRUE(NoTemporaryLeft());
  EXPECT_EQ(win::FindWindow(win::kConsoleClass, nullptr), 0);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(JpegConversionTest, ASecondConversionIsTheOneFollowed) {
  SearchPath path(true);
  Open(95);
  const fs::path jpeg = Folder() / "a.jpg";
  MakeJpeg(jpeg, 16, 16);
  const fs::path decoded = Decoded(jpeg);
  LoadPattern(Editor(), 20, 10);
  const fs::path saved = Folder() / "saved.jpg";
  CommandWithFile(kJpegSave, saved);
  ASSERT_EQ(State().conversionWatch.current.direction, ConversionDirection::kBmpToJpeg);
  // The save's converter has read its file before the load starts.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(saved) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(fs::exists(saved));
  CommandWithFile(kJpegLoad, jpeg);
  ASSERT_TRUE(RunWatch());
  EXPECT_TRUE(ShowsJpeg(jpeg, decoded, 16, 16));
  const std::vector<std::string> lines = WatchLines();
  const auto load =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("KavorConvJB"); });
  ASSERT_NE(load, lines.end());
  for (auto it = load; it != lines.end(); ++it) EXPECT_FALSE(it->starts_with("BMP2JPG")) << *it;
}


TEST_F(JpegConversionTest, NamesOverSeventyNineBytesAreRefusedWithAMessage) {
  SearchPath path(true);
  Open(95);
  const fs::path bmp = LoadPattern(Editor(), 8, 8);
  const win::HWND display = State().displayWindow;
  for (const int command : {kJpegLoad, kJpegSave}) {
    SCOPED_TRACE(command);
    const std::string name = (Folder() / "a").string();
    const fs::path longName = name + std::string(kJpegNameBytes - name.size() - 3, 'x') + ".jpg";
    ASSERT_EQ(longName.string().size(), kJpegNameBytes + 1);
    MessageBoxRecorder boxes;
    Editor().Command(command);
    Editor().AnswerFileDialog(longName.string());
    Editor().AnswerMessageBox();
    Editor().Run();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kNameTooLongText);
    EXPECT_EQ(State().displayWindow, display);
    EXPECT_EQ(Caption(), bmp.string());
    EXPECT_EQ(State().fileKind, kBmpDocument);
    EXPECT_EQ(State().conversionWatch.state, WatchState::kIdle);
    EXPECT_FALSE(fs::exists(longName));
  }
}

}  // namespace
}  // namespace kavora::testing
