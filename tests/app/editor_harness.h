// The whole editor started in-process on the headless backend (or on SDL's
// offscreen driver, to see what the SDL backend adds), driven as a person
// would drive it: menu clicks, mouse drags and keys, dialogs
// answered through their windows. Steps queued with Then() run one by one
// whenever the program waits for input, also inside menus and dialogs.
// Every harness has a fresh global heap, GDI object table and session.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "platform/gdi/gdi_object_table.h"
#include "platform/kernel/global_memory.h"
#include "platform/assembly/assembled_session.h"
#include "tests/common/native_library_scope.h"

namespace kavora::testing {

// Whether KAVORA_TEST_MOVE_MEMORY=1 asks for moving memory in every harness.
bool MovingMemoryRequested();

struct HarnessOptions {
  int screenWidth = 1024;
  int screenHeight = 768;
  int system = 95;
  // Unlocked blocks move at every message; on by default when the
  // environment variable KAVORA_TEST_MOVE_MEMORY is 1 (the suite's moving
  // run in ctest).
  bool moveMemory = MovingMemoryRequested();
  std::string sessionName = {};  // when set, hosts the session of that name (real time)
  bool sdl = false;              // on the SDL backend (its offscreen driver) instead of headless
};

class EditorHarness {
 public:
  explicit EditorHarness(const HarnessOptions& options = {});
  ~EditorHarness();

  // Runs the start-up and works off everything it caused; its result.
  int Start();
  // Works off the queue and the steps until both are empty; false when the
  // program ended (its exit code in ExitCode()).
  bool Run();
  std::optional<int> ExitCode() const { return exitCode_; }

  // Queues a step for the next moment the program waits for input.
  void Then(std::function<void()> step);

  // Person-like input (queued as steps; Run() performs them).
  void ChooseMenu(const std::vector<std::string>& path);  // bar item, then items
  void ChoosePopupItem(const std::string& text);          // in the open pop-up menu
  void AnswerFileDialog(const std::string& path);         // type the name, Enter
  void CancelFileDialog();
  void AnswerMessageBox();                                      // Enter on the open box
  void Drag(win::HWND window, win::POINT from, win::POINT to);  // client points, left button
  void Press(win::HWND window, win::POINT at);
  void Release(win::HWND window, win::POINT at);
  void ClickClient(win::HWND window, win::POINT at);
  void Key(win::UINT virtualKey);
  void ClickSystemClose(win::HWND window);  // system-menu box, then 閉じる

  // From now on every message box is answered (Enter) before the next step
  // runs, as a person who clicks each box away.
  void AnswerEveryMessageBox() { answerBoxes_ = true; }

  // Sends a command as another program would (WM_COMMAND to the main window).
  void Command(int command);

  // What the program shows.
  std::vector<std::string> LogLines() const;
  bool LogHas(const std::string& line) const;
  win::HWND FindTopWindow(const char* className) const;
  win::POINT ScreenOfClient(win::HWND window, win::POINT client) const;

  win::Session& Session() { return *session_; }
  EditorState& State() { return state_; }
  win::GlobalHeap& Heap() { return heap_.heap(); }
  win::GdiTable& GdiObjects() { return gdi_.table(); }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  bool RunStep();

  std::optional<NativeLibraryScope> nativeLibraries_;  // only on SDL; ends last
  win::ScopedGlobalHeap heap_;
  win::ScopedGdiTable gdi_;
  EditorState state_;
  EditorScope scope_{state_};
  std::filesystem::path folder_;
  std::optional<win::AssembledSession> session_;
  std::deque<std::function<void()>> steps_;
  std::optional<int> exitCode_;
  bool answerBoxes_ = false;
};

// A 24-bit BMP file whose pixel (x, y) has colour(x, y) = {r, g, b}.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};
void WriteTestBmp(const std::filesystem::path& path, int width, int height,
                  const std::function<Rgb(int, int)>& colour);
// Pixel (x, y) of an image block (y from the top).
Rgb PixelOf(ImageBlock image, int x, int y);
// Pixel (x, y) of a BMP file written by the editor.
Rgb FilePixel(const std::filesystem::path& path, int x, int y);
// The texts of a list box's rows, in order.
std::vector<std::string> ListBoxItems(win::HWND list);
// Pixel of the composed screen.
Rgb ScreenPixel(win::Session& session, int x, int y);
// count screen pixels from the window's client point start, stepping by
// (dx, dy).
std::vector<Rgb> ScreenLine(EditorHarness& editor, win::HWND window, win::POINT start, int dx, int dy, int count);

}  // namespace kavora::testing

namespace kavora::testing {

// A colourful pattern that tells every pixel of a small image apart.
Rgb Pattern(int x, int y);
// Writes a w x h pattern image into the harness folder and opens it with
// the menu's 画像読込(BMP) and the file dialog; its path.
std::filesystem::path LoadPattern(EditorHarness& editor, int width, int height, const std::string& name = "in.bmp");
// Drags a selection band in the display window from one client point to
// another; whether a selection is active afterwards.
bool SelectWithMouse(EditorHarness& editor, win::POINT from, win::POINT to);

}  // namespace kavora::testing
