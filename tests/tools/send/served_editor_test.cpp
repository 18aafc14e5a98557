// The real editor serving headless, driven from outside: commands change
// the image exactly as the image operations do, scripts play into it (also
// into a dialog another peer's command opened), and it leaves cleanly.
#include <sys/stat.h>

#include "image/bmp_file.h"
#include "image/image_block.h"
#include "image/memory_guard.h"
#include "ops/dither_pattern.h"
#include "ops/dither_region.h"
#include "ops/point_operations.h"
#include "tests/tools/send/served_editor.h"

namespace bridge_test {
namespace {

using namespace kavora;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A picture with every channel varying, so dithers and inversion show.
ImageBlock MakePicture() {
  ImageBlock image = CreateImage(kWidth, kHeight);
  PixelCursor cursor;
  LockImage(image, cursor);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) PutImagePixel(cursor, x, y, MakeColour(x * 255 / kWidth, y * 2, (x + y) % 256));
  }
  GmemUnlock(image);
  return image;
}

// The picture after an operation on the whole of it, written as a BMP file.
std::string ExpectedFile(const std::filesystem::path& path, const std::function<void(const ImageRegion&)>& operation) {
  ImageBlock image = MakePicture();
  operation(ImageRegion{image, 0, 0, kWidth, kHeight});
  WriteBmpFile(path.c_str(), image);
  return ReadText(path);
}

class ServedEditorTest : public ServedEditorFixture {
 protected:
  void SetUp() override {
    ServedEditorFixture::SetUp();
    fixture_ = work_ / "picture.bmp";
    WriteBmpFile(fixture_.c_str(), MakePicture());
  }
  std::filesystem::path fixture_;
};

TEST_F(ServedEditorTest, CommandsChangeTheImageAsTheOperationsDo) {
  struct Case {
    const char* command;
    std::function<void(const ImageRegion&)> operation;
  };
  const std::vector<Case> cases = {
      {"182", [](const ImageRegion& r) { DitherRegion(r, *BuiltInDitherPattern(2)); }},
      {"185", [](const ImageRegion& r) { DitherRegion(r, *BuiltInDitherPattern(5)); }},
      {"181", [](const ImageRegion&) {}},
      {"110", [](const ImageRegion& r) { InvertRegion(r); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string expected = ExpectedFile(work_ / "expected.bmp", c.operation);
    ASSERT_TRUE(StartEditor(fixture_.string()));
    const Finished sent = Send({"command", c.command});
    EXPECT_EQ(sent.code, 0) << sent.err;
    const std::filesystem::path saved = work_ / (std::string("after-") + c.command + ".bmp");
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_TRUE(ReadText(saved) == expected);
    EXPECT_EQ(Send({"command", "99"}).code, 0);
    EXPECT_EQ(Editor().Wait().code, 0);
    editors_.clear();
  }
  // Mode 1 changes nothing; the dithers do change the picture.
  EXPECT_NE(ReadText(work_ / "after-182.bmp"), ReadText(work_ / "after-181.bmp"));
  EXPECT_NE(ReadText(work_ / "after-182.bmp"), ReadText(work_ / "after-185.bmp"));
}

TEST_F(ServedEditorTest, PlayedMenuChoiceInverts) {
  ASSERT_TRUE(StartEditor(fixture_.string()));
  const Finished played = Play("expect-window KavDispWClass\nclick 175 29\nclick 175 49\n");
  EXPECT_EQ(played.code, 0) << played.err;
  const std::filesystem::path saved = work_ / "inverted.bmp";
  ASSERT_TRUE(SaveAs(saved));
  EXPECT_TRUE(ReadText(saved) == ExpectedFile(work_ / "expected.bmp", [](const ImageRegion& r) { InvertRegion(r); }));
}

TEST_F(ServedEditorTest, PeersAreServedWhileADialogOfAnotherPeerWaits) {
  ASSERT_TRUE(StartEditor());
  // command 11 waits until its dialog closes; the second peer types into it.
  Process opening({KAVORA_SEND_PATH, "--session", name_, "command", "11"}, work_);
  ASSERT_TRUE(Until([&] { return Send({"list"}).out.find("\tKavFileDialog\t") != std::string::npos; }));
  EXPECT_FALSE(opening.Ended());
  const Finished played =
      Play("expect-window KavFileDialog 読込画像ファイル名\ntype " + fixture_.string() +
           "\nkey Enter\nexpect-no-window KavFileDialog\nexpect-window KavDispWClass " + fixture_.string() + "\n");
  EXPECT_EQ(played.code, 0) << played.err;
  const Finished opened = opening.Wait();
  EXPECT_EQ(opened.code, 0) << opened.err;
}

TEST_F(ServedEditorTest, SocketFolderIsPrivateAndTheSocketGoesAtEveryExit) {
  struct Case {
    const char* how;
    int signal;  // 0: command 99
  };
  for (const Case c : {Case{"command 99", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}}) {
    SCOPED_TRACE(c.how);
    ASSERT_TRUE(StartEditor(fixture_.string()));
    struct stat info {};
    ASSERT_EQ(stat(SessionFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::exists(SocketPath()));
    if (c.signal == 0) EXPECT_EQ(Send({"command", "99"}).code, 0);
    else Editor().Signal(c.signal);
    EXPECT_EQ(Editor().Wait().code, 0);
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));
    editors_.clear();
  }
}

TEST_F(ServedEditorTest, CaptureServiceWritesTheDisplayedPixelsForAnotherProcess) {
  ASSERT_TRUE(StartEditor(fixture_.string()));
  const std::filesystem::path capture = work_ / "capture.bmp";
  // Before any file name, a request writes nothing.
  EXPECT_EQ(Send({"capture", "KavDispWClass", "10,10,110,60"}).code, 0);
  EXPECT_EQ(Send({"capture-file", capture.string()}).code, 0);
  EXPECT_FALSE(std::filesystem::exists(capture));

  EXPECT_EQ(Send({"capture", "KavDispWClass", "10,10,110,60"}).code, 0);
  ASSERT_TRUE(std::filesystem::exists(capture));
  EXPECT_EQ(std::filesystem::file_size(capture), 15054u);
  // The view shows the picture unscrolled: the capture is its pixels.
  std::uint16_t kind = 0;
  ImageBlock captured = ReadBmpFile(capture.c_str(), kind);
  ImageBlock picture = MakePicture();
  PixelCursor got;
  PixelCursor want;
  ASSERT_EQ(LockImage(captured, got), 1);
  ASSERT_EQ(LockImage(picture, want), 1);
  int wrong = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 100; ++x) wrong += GetImagePixel(got, x, y) != GetImagePixel(want, x + 10, y + 10) ? 1 : 0;
  }
  EXPECT_EQ(wrong, 0);
  GmemUnlock(captured);
  GmemUnlock(picture);
  FreeImageIfAny(captured);
  FreeImageIfAny(picture);

  // Too wide a rectangle writes nothing, and the editor goes on.
  std::filesystem::remove(capture);
  EXPECT_EQ(Send({"capture", "KavDispWClass", "0,0,9000,10"}).code, 0);
  EXPECT_FALSE(std::filesystem::exists(capture));
  EXPECT_EQ(Send({"capture", "KavDispWClass", "0,0,20,10"}).code, 0);
  EXPECT_EQ(std::filesystem::file_size(capture), 54u + 10 * 60);
}

// Command 15 from another process makes the screen the document, titled
// as no file is; a reload right after finds no such file, says so and
// leaves none.
TEST_F(ServedEditorTest, ScreenCaptureFromOutsideThenReloadLeavesNoDocument) {
  ASSERT_TRUE(StartEditor(fixture_.string()));
  EXPECT_EQ(Send({"command", "15"}).code, 0);
  const std::string windows = Send({"list"}).out;
  EXPECT_NE(windows.find("\tKavDispWClass\t（画面）.bmp"), std::string::npos) << windows;
  // The reload says in its box that the file is not there.
  EXPECT_EQ(Send({"command", "13", "--post"}).code, 0);
  ASSERT_TRUE(Until([&] { return Send({"list"}).out.find("\t#MessageBox\t画像読込") != std::string::npos; }));
  EXPECT_EQ(Play("key Enter\n").code, 0);
  ASSERT_TRUE(Until([&] { return Send({"list"}).out.find("\t#MessageBox\t") == std::string::npos; }));
  const std::string after = Send({"list"}).out;
  EXPECT_NE(after.find("\tKavMainWClass\t"), std::string::npos) << after;
  EXPECT_EQ(after.find("\tKavDispWClass\t"), std::string::npos) << after;
  EXPECT_EQ(Send({"command", "99"}).code, 0);
}

TEST_F(ServedEditorTest, ClosingTheMainWindowEndsTheServingEditor) {
  ASSERT_TRUE(StartEditor(fixture_.string()));
  const Finished f = Send({"send", "KavMainWClass", "0x0010"});  // WM_CLOSE
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_EQ(Editor().Wait().code, 0);
  EXPECT_FALSE(std::filesystem::exists(SocketPath()));
}

}  // namespace
}  // namespace bridge_test
