// Screen capture: command 15 makes the screen a new document, and the
// capture service (WM_USER + 100 to the main window) writes a rectangle of
// a window as the screen shows it, asked for as another program would.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "editor/editor_state.h"
#include "platform/gdi/surface.h"
#include "platform/session/messages.h"
#include "platform/user/system_parameters.h"
#include "platform/user/window.h"
#include "platform/user/window_styles.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

namespace fs = std::filesystem;

const char* const kCaptureTitle = "（画面）.bmp";
// The screen of the screen capture command's tests.
const HarnessOptions kSmallScreen{640, 480};

// The capture file name handed over as the requester's zero-terminated string.
void GiveCaptureName(EditorHarness& editor, const char* name) {
  EXPECT_EQ(win::SendMessage(editor.State().mainWindow, kCaptureServiceMessage, 0,
                             reinterpret_cast<win::LPARAM>(name)),
            0);
}

// A capture of the client rectangle (left, top, right, bottom) of window,
// the four values signed 16-bit as the requester lays them out.
void AskCapture(EditorHarness& editor, win::WPARAM window, int left, int top, int right, int bottom) {
  const std::int16_t rectangle[4] = {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                                     static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
  EXPECT_EQ(win::SendMessage(editor.State().mainWindow, kCaptureServiceMessage, window,
                             reinterpret_cast<win::LPARAM>(rectangle)),
            0);
}

// The screen pixels of a screen rectangle, row by row; black off the screen.
std::vector<Rgb> ScreenPixels(EditorHarness& editor, int left, int top, int width, int height) {
  const win::Surface& screen = editor.Session().ComposeScreen();
  std::vector<Rgb> pixels;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const std::uint32_t p = x >= 0 && y >= 0 && x < screen.width && y < screen.height ? screen.At(x, y) : 0;
      pixels.push_back(
          {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)});
    }
  }
  return pixels;
}

// Every pixel of a BMP file the editor wrote, row by row from the top.
std::vector<Rgb> FilePixels(const fs::path& path, int width, int height) {
  std::vector<Rgb> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(FilePixel(path, x, y));
  }
  return pixels;
}

// What a capture of a client rectangle of window into the folder's file
// wrote, and what the screen showed there at the time.
struct Capture {
  std::vector<Rgb> written;
  std::vector<Rgb> shown;
};
Capture CaptureInto(EditorHarness& editor, const char* file, win::HWND window, int left, int top, int right,
                    int bottom) {
  const fs::path out = editor.Folder() / file;
  GiveCaptureName(editor, out.c_str());
  AskCapture(editor, window, left, top, right, bottom);
  const win::POINT corner = editor.ScreenOfClient(window, {left, top});
  return {FilePixels(out, right - left, bottom - top),
          ScreenPixels(editor, corner.x, corner.y, right - left, bottom - top)};
}

// The files of the harness folder other than the loaded picture.
std::vector<fs::path> WrittenFiles(EditorHarness& editor) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(editor.Folder())) {
    if (entry.path().filename() != "in.bmp") files.push_back(entry.path());
  }
  return files;
}

TEST(CaptureService, WritesTheRectangleOfTheWindowAsTheScreenShowsIt) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 200, 120);
  const win::HWND display = editor.State().displayWindow;
  const Capture capture = CaptureInto(editor, "grab.bmp", display, 10, 10, 110, 60);
  EXPECT_EQ(fs::file_size(editor.Folder() / "grab.bmp"), 15054u);
  const std::vector<Rgb>& written = capture.written;
  EXPECT_EQ(written, capture.shown);
  // The window shows the image unscrolled, so these are its pixels too.
  EXPECT_EQ(written[0], Pattern(10, 10));
  EXPECT_EQ(written[49 * 100 + 99], Pattern(109, 59));
  // The service leaves the document alone.
  EXPECT_EQ(editor.State().displayWindow, display);
  EXPECT_EQ(editor.State().currentFileName, (editor.Folder() / "in.bmp").string());
  EXPECT_EQ(editor.State().fileKind, kBmpDocument);
}

TEST(CaptureService, ShowsAnotherWindowLyingOverTheArea) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 200, 120);
  const win::HWND display = editor.State().displayWindow;
  // Another window covers the middle of the rectangle.
  const win::POINT over = editor.ScreenOfClient(display, {40, 20});
  const win::HWND other = win::CreateWindowEx(0, "static", "上の窓", win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE,
                                              over.x, over.y, 50, 40, 0, 0, editor.State().instance, nullptr);
  ASSERT_NE(other, 0);
  editor.Run();
  const Capture capture = CaptureInto(editor, "covered.bmp", display, 10, 10, 110, 60);
  const std::vector<Rgb>& written = capture.written;
  EXPECT_EQ(written, capture.shown);
  // Inside the other window the file shows it, not the picture below it.
  int covered = 0;
  for (int y = 12; y < 48; ++y) {
    for (int x = 32; x < 78; ++x) covered += written[static_cast<std::size_t>(y * 100 + x)] != Pattern(x + 10, y + 10);
  }
  EXPECT_EQ(covered, 46 * 36);
  EXPECT_EQ(written[0], Pattern(10, 10));
  win::DestroyWindow(other);
}

TEST(CaptureService, PartsOutsideTheWindowAreTheScreenThereAndBlackOffIt) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  const win::HWND display = editor.State().displayWindow;
  // Around the client's top-left corner: the frame, the caption, the desktop.
  const Capture around = CaptureInto(editor, "around.bmp", display, -30, -30, 20, 20);
  EXPECT_EQ(around.written, around.shown);
  // Past the screen's right and bottom edges the copy delivers nothing.
  const win::POINT origin = editor.ScreenOfClient(display, {0, 0});
  const int left = 1024 - 8 - origin.x;
  const int top = 768 - 6 - origin.y;
  const Capture beyond = CaptureInto(editor, "beyond.bmp", display, left, top, left + 20, top + 16);
  EXPECT_EQ(beyond.written, beyond.shown);
  EXPECT_EQ(beyond.written[0], ScreenPixel(editor.Session(), 1024 - 8, 768 - 6));
  EXPECT_EQ(beyond.written[15 * 20 + 19], (Rgb{0, 0, 0}));
}

TEST(CaptureService, WritesNothingBeforeAnyNameIsGiven) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 200, 120);
  AskCapture(editor, editor.State().displayWindow, 10, 10, 110, 60);
  EXPECT_EQ(WrittenFiles(editor), std::vector<fs::path>{});
  EXPECT_EQ(editor.Heap().BlockCount(), 2u);  // the current and the undo image only
}

TEST(CaptureService, KeepsACopyOfTheNameNotTheRequestersBuffer) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 200, 120);
  const std::string first = (editor.Folder() / "first.bmp").string();
  const std::string second = (editor.Folder() / "second.bmp").string();
  std::vector<char> buffer(first.begin(), first.end());
  buffer.push_back('\0');
  GiveCaptureName(editor, buffer.data());
  // The requester uses its buffer for something else before it asks.
  std::strcpy(buffer.data(), second.c_str());
  AskCapture(editor, editor.State().displayWindow, 0, 0, 8, 8);
  EXPECT_EQ(WrittenFiles(editor), std::vector<fs::path>{first});
  // A new name replaces the old one.
  GiveCaptureName(editor, buffer.data());
  AskCapture(editor, editor.State().displayWindow, 0, 0, 8, 8);
  EXPECT_TRUE(fs::exists(second));
}

TEST(CaptureService, RefusedRequestsWriteNothingAndTheEditorGoesOn) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 200, 120);
  EditorState& state = editor.State();
  const win::HWND display = state.displayWindow;
  const std::vector<Rgb> picture = PixelsOf(state.currentImage);
  const fs::path out = editor.Folder() / "refused.bmp";
  GiveCaptureName(editor, out.c_str());
  struct Case {
    const char* what;
    win::WPARAM window;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {"wider than 8192", display, 0, 0, 8193, 10},
      {"higher than 2560", display, 0, 0, 10, 2561},
      {"right left of left", display, 50, 10, 10, 60},
      {"bottom above top", display, 10, 60, 110, 10},
      // In 16 bits -24577 - 32767 wraps round to 8192, a width that fits.
      {"inverted by a width that wraps", display, 32767, 0, -24577, 10},
      {"no such window", 0x7FF0, 0, 0, 10, 10},
      {"a handle wider than 16 bits", 0x10000u + display, 0, 0, 10, 10},
  };
  for (const Case& c : cases) {
    AskCapture(editor, c.window, c.left, c.top, c.right, c.bottom);
    EXPECT_FALSE(fs::exists(out)) << c.what;
    EXPECT_EQ(state.displayWindow, display) << c.what;
  }
  // A request without its rectangle is passed over.
  EXPECT_EQ(win::SendMessage(state.mainWindow, kCaptureServiceMessage, display, 0), 0);
  EXPECT_EQ(PixelsOf(state.currentImage), picture);
  EXPECT_EQ(editor.Heap().BlockCount(), 2u);
  AskCapture(editor, display, 0, 0, 3, 2);
  EXPECT_EQ(fs::file_size(out), 54u + 2 * 12);
  EXPECT_EQ(FilePixel(out, 2, 1), Pattern(2, 1));
}

TEST(ScreenCapture, MakesTheScreenANewDocumentWithAnUndoCopy) {
  EditorHarness editor(kSmallScreen);
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 50, 40);
  const win::HWND oldDisplay = editor.State().displayWindow;
  const win::POINT oldImage = editor.ScreenOfClient(oldDisplay, {0, 0});
  const std::vector<Rgb> screen = ScreenPixels(editor, 0, 0, 640, 480);
  editor.Command(kCmdScreenCapture);
  editor.Run();
  EditorState& state = editor.State();
  EXPECT_FALSE(win::IsWindow(oldDisplay));
  ASSERT_NE(state.displayWindow, 0);
  EXPECT_EQ(win::GetWindowText(state.displayWindow), kCaptureTitle);
  EXPECT_EQ(state.currentFileName, kCaptureTitle);
  EXPECT_EQ(state.fileKind, kBmpDocument);
  EXPECT_EQ(ImageSizeOf(state.currentImage).cx, 640);
  EXPECT_EQ(ImageSizeOf(state.currentImage).cy, 480);
  // The picture is the screen as it was, the old display window on it.
  const std::vector<Rgb> captured = PixelsOf(state.currentImage);
  EXPECT_EQ(captured, screen);
  EXPECT_EQ(PixelOf(state.currentImage, oldImage.x + 49, oldImage.y + 39), Pattern(49, 39));
  ASSERT_NE(state.undoImage, 0);
  EXPECT_NE(state.undoImage, state.currentImage);
  EXPECT_EQ(PixelsOf(state.undoImage), captured);
  // The window covers everything below the main bar that windows may
  // cover (the taskbar stays in view), with both scroll bars.
  win::RECT work;
  win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &work, 0);
  win::RECT rect;
  win::GetWindowRect(state.displayWindow, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, state.mainBarHeight);
  EXPECT_EQ(rect.right, 640);
  EXPECT_EQ(rect.bottom, work.bottom);
  EXPECT_NE(state.horizontalBar, 0);
  EXPECT_NE(state.verticalBar, 0);
}

TEST(ScreenCapture, ThroughTheMenuAndAReloadRightAfterLeavesNoDocument) {
  EditorHarness editor(kSmallScreen);
  ASSERT_EQ(editor.Start(), 1);
  editor.ChooseMenu({"ファイル", "画面ｲﾒｰｼﾞ読込"});
  editor.Run();
  EditorState& state = editor.State();
  ASSERT_NE(state.displayWindow, 0);
  EXPECT_EQ(win::GetWindowText(state.displayWindow), kCaptureTitle);
  // There is no file of that name in the current folder to read again.
  editor.ChooseMenu({"ファイル", "画像再読込"});
  editor.Run();
  EXPECT_EQ(state.displayWindow, 0);
  EXPECT_EQ(state.currentImage, 0);
  EXPECT_EQ(state.fileKind, kNoDocument);
  EXPECT_EQ(editor.FindTopWindow("#MessageBox"), 0);
  EXPECT_EQ(editor.Heap().BlockCount(), 0u);
}

TEST(ScreenCapture, WithoutMemoryTheGuardSaysSoAndTheOldDocumentStays) {
  EditorHarness editor(kSmallScreen);
  ASSERT_EQ(editor.Start(), 1);
  const fs::path in = LoadPattern(editor, 50, 40);
  EditorState& state = editor.State();
  const win::HWND display = state.displayWindow;
  const ImageBlock current = state.currentImage;
  const ImageBlock undo = state.undoImage;
  editor.Heap().SetBudget(editor.Heap().BytesInUse() + 100000);
  std::string caption;
  editor.Command(kCmdScreenCapture);
  editor.Then([&] { caption = win::GetWindowText(editor.FindTopWindow("#MessageBox")); });
  editor.AnswerMessageBox();
  editor.Run();
  EXPECT_EQ(caption, "画像処理メモリー");
  EXPECT_EQ(state.displayWindow, display);
  EXPECT_EQ(state.currentImage, current);
  EXPECT_EQ(state.undoImage, undo);
  EXPECT_EQ(PixelOf(current, 49, 39), Pattern(49, 39));
  EXPECT_EQ(state.currentFileName, in.string());
  EXPECT_EQ(win::GetWindowText(display), in.string());
  EXPECT_EQ(state.fileKind, kBmpDocument);
  EXPECT_EQ(editor.FindTopWindow("#MessageBox"), 0);
}

}  // namespace
}  // namespace kavora::testing
