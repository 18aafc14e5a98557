/*
 * Runs the editor inside the test process and plays the user's part. Input methods append closures
 * to a queue, except Command, which posts its message at once. Run handles window messages until
 * none is left, then takes one closure, and the session's idle hook takes them the same way while
 * a menu or dialog waits. A test therefore queues steps in the order the windows will open, calls
 * Run, and then reads the state. The free functions write and read 24-bit BMP files, image blocks
 * and screen pixels, so that tests can compare colours.
 */
#include "tests/app/editor_harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string_view>

#include "app/startup.h"
#include "debuglog/debug_window.h"
#include "image/image_block.h"
#include "image/memory_guard.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/gdi/surface.h"
#include "platform/session/messages.h"
#include "platform/user/menu.h"
#include "platform/user/menu_drop_down.h"
#include "platform/user/message_box_window.h"
#include "platform/user/message_loop.h"
#include "tests/common/bmp_builder.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/window.h"
#include "tests/app/menu_points.h"

namespace kavora::testing {
namespace {

std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kavora-app-XXXXXX").string();
  // mkdtemp writes the unique name over the six X characters in place, so the pattern has to be a
  // writable string and not a literal.
  const char* made = mkdtemp(pattern.data());
  return made != nullptr ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

win::POINT Centre(const win::RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Clicks the item of the topmost open drop-down, which shows menu.
void ClickDropDownItem(win::Session& session, win::HMENU menu, const std::string& text) {
  // A failed assertion leaves only this helper: no click is sent, but the calling step carries on.
  ASSERT_GE(MenuItemIndex(menu, text), 0) << "no menu item " << text;
  const win::POINT p = DropDownItemPoint(session, menu, text);
  session.InjectClick(p.x, p.y);
}

// Reads count bytes as a little-endian number, from the highest byte down: 34 12 gives 0x12, then
// 0x1234. There is no range check, so the caller must know that the bytes exist.
std::uint32_t GetLe(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

}  // namespace

bool MovingMemoryRequested() {
  const char* value = std::getenv("KAVORA_TEST_MOVE_MEMORY");
  return value != nullptr && std::string_view(value) == "1";
}

EditorHarness::EditorHarness(const HarnessOptions& options) : folder_(MakeFolder()) {
  // The working directory belongs to the whole process, so relative file names land in this
  // harness's folder, and the harness built last decides it.
  std::filesystem::current_path(folder_);
  win::SessionOptions session;
  session.screenWidth = options.screenWidth;
  session.screenHeight = options.screenHeight;
  session.system = options.system;
  session.moveMemory = options.moveMemory;
  if (!options.sessionName.empty()) {
    session.role = win::SessionRole::Host;
    session.sessionName = options.sessionName;
    session.realTimeClock = true;
  }
  if (options.sdl) {
    // SDL's native libraries allocate as they start, draw and stop: the
    // leak check waits for the harness to end (the headless tests check the
    // editor's own allocations).
    nativeLibraries_.emplace();
    // SDL reads this variable when its video starts, so it must be set before the session is
    // created below.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    session.headless = false;
  }
  session_.emplace(session);
  // The hook holds this, so the harness must stay at one address for as long as the session lives.
  session_->SetIdleHook([this] { return RunStep(); });
}

EditorHarness::~EditorHarness() {
  // The session goes first, while the state, heap and GDI table it works with still exist. The
  // working directory then moves out of the folder before the folder is deleted, and the error
  // code keeps a failed deletion from throwing out of the destructor.
  session_.reset();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

int EditorHarness::Start() {
  const int result = StartEditor(state_, session_->Instance(), 0, win::SW_SHOW);
  // Handles what the start-up posted before the test looks at anything. If the program quits here,
  // only ExitCode tells, since Run's result is dropped.
  Run();
  return result;
}

bool EditorHarness::RunStep() {
  // Answering a box uses up no queued step. With this switched on, a queued AnswerMessageBox would
  // find its box already gone and fail.
  if (answerBoxes_ && win::FindWindow(win::kMessageBoxClass, nullptr) != 0) {
    session_->InjectKeyStroke(win::VK_RETURN);
    return true;
  }
  if (steps_.empty()) return false;
  // The step leaves the queue before it runs: it may pump messages, which can lead back here, and
  // a step still at the front would run a second time.
  const std::function<void()> step = std::move(steps_.front());
  steps_.pop_front();
  step();
  return true;
}

bool EditorHarness::Run() {
  for (;;) {
    win::MSG msg;
    // All pending messages are handled before each step, so a step sees the settled result of the
    // one before. After WM_QUIT the remaining steps stay in the queue.
    while (win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE)) {
      if (msg.message == win::WM_QUIT) {
        exitCode_ = static_cast<int>(msg.wParam);
        return false;
      }
      // A command that opens a modal window does not return from here until that window closes.
      // Meanwhile the idle hook feeds it the next steps.
      HandleLoopMessage(state_, msg);
    }
    if (!RunStep()) return true;
  }
}

void EditorHarness::Then(std::function<void()> step) { steps_.push_back(std::move(step)); }

void EditorHarness::ChooseMenu(const std::vector<std::string>& path) {
  // The steps run after this method has returned, so they share the current menu through the heap.
  // For {"ファイル", "画像読込(BMP)"} the first step stores the bar item's submenu and the second looks
  // for its item there. The path must not be empty.
  auto menu = std::make_shared<win::HMENU>(0);
  Then([this, menu, text = path.front()] {
    const win::HMENU bar = win::GetMenu(state_.mainWindow);
    const int index = MenuItemIndex(bar, text);
    ASSERT_GE(index, 0) << "no menu item " << text;
    *menu = win::GetSubMenu(bar, index);
    const win::POINT p = MenuBarItemPoint(*session_, state_.mainWindow, text);
    session_->InjectClick(p.x, p.y);
  });
  for (std::size_t level = 1; level < path.size(); ++level) {
    Then([this, menu, text = path[level]] {
      ClickDropDownItem(*session_, *menu, text);
      const int index = MenuItemIndex(*menu, text);
      // Goes one level down for the next step. The index is tested again because a failed
      // assertion in the helper does not stop this step.
      if (index >= 0) *menu = win::GetSubMenu(*menu, index);
    });
  }
}

void EditorHarness::ChoosePopupItem(const std::string& text) {
  Then([this, text] { ClickDropDownItem(*session_, state_.popupMenu, text); });
}

void EditorHarness::AnswerFileDialog(const std::string& path) {
  Then([this, path] {
    const win::HWND dialog = win::FindWindow(win::kFileDialogClass, nullptr);
    ASSERT_NE(dialog, 0) << "no file dialog";
    // End, then Home with Shift held, selects the whole text of the focused field, so the typed
    // path replaces it. Shift must be up again before the text is typed.
    session_->InjectKeyStroke(win::VK_END);
    session_->InjectKey(win::VK_SHIFT, true);
    session_->InjectKeyStroke(win::VK_HOME);
    session_->InjectKey(win::VK_SHIFT, false);
    session_->InjectText(path);
    session_->InjectKeyStroke(win::VK_RETURN);
  });
}

void EditorHarness::CancelFileDialog() {
  Then([this] {
    ASSERT_NE(win::FindWindow(win::kFileDialogClass, nullptr), 0) << "no file dialog";
    session_->InjectKeyStroke(win::VK_ESCAPE);
  });
}

void EditorHarness::AnswerMessageBox() {
  Then([this] {
    ASSERT_NE(win::FindWindow(win::kMessageBoxClass, nullptr), 0) << "no message box";
    // Enter presses the default button, so a yes/no box is answered with はい; for いいえ a test sends
    // other keys with Key.
    session_->InjectKeyStroke(win::VK_RETURN);
  });
}

win::POINT EditorHarness::ScreenOfClient(win::HWND window, win::POINT client) const {
  win::ClientToScreen(window, &client);
  return client;
}

// The handle is fixed when the step is queued, so the window must exist by then, but its screen
// position is worked out only when the step runs. The button stays down until a Release.
void EditorHarness::Press(win::HWND window, win::POINT at) {
  Then([this, window, at] {
    const win::POINT p = ScreenOfClient(window, at);
    session_->InjectMouseMove(p.x, p.y);
    session_->InjectMouseButton(win::MouseButton::Left, true, p.x, p.y);
  });
}

void EditorHarness::Release(win::HWND window, win::POINT at) {
  Then([this, window, at] {
    const win::POINT p = ScreenOfClient(window, at);
    session_->InjectMouseMove(p.x, p.y);
    session_->InjectMouseButton(win::MouseButton::Left, false, p.x, p.y);
  });
}

// Press, moves and release are three steps, so the program handles the messages of each before the
// next begins.
void EditorHarness::Drag(win::HWND window, win::POINT from, win::POINT to) {
  Press(window, from);
  Then([this, window, from, to] {
    // A few points on the way, as a hand would move.
    for (int i = 1; i <= 4; ++i) {
      // Multiplying before dividing makes the last point land exactly on the target: from (10, 10)
      // to (50, 30) the moves go to (20, 15), (30, 20), (40, 25) and (50, 30).
      const win::POINT p =
          ScreenOfClient(window, {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
      session_->InjectMouseMove(p.x, p.y);
    }
  });
  Release(window, to);
}

void EditorHarness::ClickClient(win::HWND window, win::POINT at) {
  Then([this, window, at] {
    const win::POINT p = ScreenOfClient(window, at);
    session_->InjectClick(p.x, p.y);
  });
}

void EditorHarness::Key(win::UINT virtualKey) {
  Then([this, virtualKey] { session_->InjectKeyStroke(virtualKey); });
}

void EditorHarness::ClickSystemClose(win::HWND window) {
  Then([this, window] {
    win::RECT rect;
    win::GetWindowRect(window, &rect);
    const bool menu = win::GetMenu(window) != 0;
    // The layout is relative to the window's top left corner, which is why rect.left and rect.top
    // are added for the click.
    const win::NonClientLayout layout =
        win::LayoutNonClient(static_cast<win::DWORD>(win::GetWindowLong(window, win::GWL_STYLE)), 0, menu,
                             rect.right - rect.left, rect.bottom - rect.top, session_->Metrics());
    const win::POINT p = Centre(layout.sysMenuBox);
    session_->InjectClick(rect.left + p.x, rect.top + p.y);
  });
  Then([this] {
    const win::HWND dropDown = win::FindWindow(win::kMenuDropDownClass, nullptr);
    ASSERT_NE(dropDown, 0) << "no system menu";
    win::RECT client;
    win::GetClientRect(dropDown, &client);
    // Half a menu height below the top lies inside the first row, so this relies on the wanted
    // entry being first. A menu height of 18 gives y = 10.
    win::POINT p{client.right / 2, session_->Metrics().menu / 2 + 1};
    win::ClientToScreen(dropDown, &p);
    session_->InjectClick(p.x, p.y);
  });
}

void EditorHarness::Command(int command) {
  // Posted right away, so it overtakes steps that were queued earlier and have not run yet. Call
  // Run first where the order matters.
  win::PostMessage(state_.mainWindow, win::WM_COMMAND, static_cast<win::WPARAM>(command), 0);
}

std::vector<std::string> EditorHarness::LogLines() const {
  const win::HWND window = win::FindWindow(kDebugWindowClass, nullptr);
  if (window == 0) return {};
  return ListBoxItems(win::GetDlgItem(window, kDebugListBoxId));
}

bool EditorHarness::LogHas(const std::string& line) const {
  const std::vector<std::string> lines = LogLines();
  // Compares whole lines, not parts of them. Without a debug window the list is empty and the
  // answer is false.
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

win::HWND EditorHarness::FindTopWindow(const char* className) const { return win::FindWindow(className, nullptr); }

void WriteTestBmp(const std::filesystem::path& path, int width, int height,
                  const std::function<Rgb(int, int)>& colour) {
  // BMP rows are padded to a multiple of four bytes: width 6 needs 18 bytes and takes 20.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  // 54 bytes are the 14-byte file header and the 40-byte info header. The zero fill also provides
  // the row padding and the header fields not set below, such as no compression.
  std::vector<unsigned char> bytes(54 + stride * static_cast<std::size_t>(height), 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLe(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  PutLe(bytes, 10, 54, 4);
  PutLe(bytes, 14, 40, 4);
  PutLe(bytes, 18, static_cast<std::uint32_t>(width), 4);
  PutLe(bytes, 22, static_cast<std::uint32_t>(height), 4);
  PutLe(bytes, 26, 1, 2);
  PutLe(bytes, 28, 24, 2);
  PutLe(bytes, 34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)), 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour(x, y);
      // A positive height means that the bottom row is stored first. In a 6 x 4 image, pixel (5,
      // 3) starts at 54 + 15 = 69 and pixel (0, 0) at 54 + 60 = 114. The bytes of a pixel run
      // blue, green, red.
      const std::size_t at = 54 + stride * static_cast<std::size_t>(height - 1 - y) + 3 * static_cast<std::size_t>(x);
      bytes[at] = static_cast<unsigned char>(c.b);
      bytes[at + 1] = static_cast<unsigned char>(c.g);
      bytes[at + 2] = static_cast<unsigned char>(c.r);
    }
  }
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // function returns.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Rgb PixelOf(ImageBlock image, int x, int y) {
  PixelCursor cursor;
  // A block that cannot be locked gives -1 in each part, a value Pattern never yields, so a
  // comparison with it fails. The pixel must be read before the unlock, as unlocked blocks may
  // move.
  if (LockImage(image, cursor) == 0) return {-1, -1, -1};
  const std::int32_t c = GetImagePixel(cursor, x, y);
  GmemUnlock(image);
  return {ColourRed(c), ColourGreen(c), ColourBlue(c)};
}

Rgb FilePixel(const std::filesystem::path& path, int x, int y) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 54) return {-1, -1, -1};
  const auto width = static_cast<int>(GetLe(bytes, 18, 4));
  const auto height = static_cast<int>(GetLe(bytes, 22, 4));
  const std::size_t offset = GetLe(bytes, 10, 4);
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const std::size_t at = offset + stride * static_cast<std::size_t>(height - 1 - y) + 3 * static_cast<std::size_t>(x);
  // For coordinates outside the image the unsigned sum above may wrap, but it is not used before
  // this check. A top-down file, with its negative height, also ends here.
  if (x < 0 || x >= width || y < 0 || y >= height || at + 2 >= bytes.size()) return {-1, -1, -1};
  return {bytes[at + 2], bytes[at + 1], bytes[at]};
}

std::vector<std::string> ListBoxItems(win::HWND list) {
  std::vector<std::string> items;
  const auto count = win::SendMessage(list, win::LB_GETCOUNT, 0, 0);
  for (win::LRESULT i = 0; i < count; ++i) {
    std::vector<char> text(
        static_cast<std::size_t>(win::SendMessage(list, win::LB_GETTEXTLEN, static_cast<win::WPARAM>(i), 0)) + 1);
    win::SendMessage(list, win::LB_GETTEXT, static_cast<win::WPARAM>(i), reinterpret_cast<win::LPARAM>(text.data()));
    items.emplace_back(text.data());
  }
  return items;
}

Rgb ScreenPixel(win::Session& session, int x, int y) {
  // The screen is composed anew for each pixel asked for. The value holds 0xRRGGBB: 0x336699 gives
  // 51, 102, 153.
  const std::uint32_t p = session.ComposeScreen().At(x, y);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

}  // namespace kavora::testing

namespace kavora::testing {

// One step in x adds 7 to red and one in y adds 1. Where red repeats, green differs: (1, 0) and
// (0, 7) both have red 7, but green 3 and 35. Pixel (5, 3) is {38, 30, 55}.
Rgb Pattern(int x, int y) { return {(x * 7 + y) % 256, (y * 5 + 3 * x) % 256, (x * y + 40) % 256}; }

std::filesystem::path LoadPattern(EditorHarness& editor, int width, int height, const std::string& name) {
  const std::filesystem::path path = editor.Folder() / name;
  WriteTestBmp(path, width, height, Pattern);
  editor.ChooseMenu({"ファイル", "画像読込(BMP)"});
  editor.AnswerFileDialog(path.string());
  // Also performs whatever was queued before. The path comes back even if the editor refused the
  // file, so the caller checks the state where that matters.
  editor.Run();
  return path;
}

std::vector<Rgb> ScreenLine(EditorHarness& editor, win::HWND window, win::POINT start, int dx, int dy, int count) {
  const win::POINT origin = editor.ScreenOfClient(window, start);
  std::vector<Rgb> line;
  for (int i = 0; i < count; ++i) line.push_back(ScreenPixel(editor.Session(), origin.x + i * dx, origin.y + i * dy));
  return line;
}

bool SelectWithMouse(EditorHarness& editor, win::POINT from, win::POINT to) {
  // The display window is looked up now, not when the step runs, so an image must already be open.
  editor.Drag(editor.State().displayWindow, from, to);
  editor.Run();
  return editor.State().selection.active;
}

}  // namespace kavora::testing
