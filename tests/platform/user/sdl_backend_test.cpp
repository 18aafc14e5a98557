// The SDL backend on SDL's offscreen driver: native events pushed into
// SDL's queue come out as the session's input, mouse positions divided by
// the scale, committed text as one WM_CHAR per code point.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/backend/backend_sdl.h"
#include "platform/user/file_drop.h"
#include "tests/common/native_library_scope.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

using kavora::testing::NativeLibraryScope;

SessionOptions Scaled() {
  SessionOptions o;
  o.headless = false;
  o.scale = 2;
  o.screenWidth = 320;
  o.screenHeight = 240;
  return o;
}

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    // The session runs on a probe backend; the SDL backend under test feeds
    // it from SDL's queue.
    session_ = std::make_unique<AssembledSession>(Scaled(), std::make_unique<ProbeBackend>());
    {
      NativeLibraryScope native;
      backend_ = Make(error);
    }
    if (backend_ == nullptr) GTEST_SKIP() << "no SDL video: " << error;
  }
  void TearDown() override {
    TestHandler() = nullptr;
    {
      NativeLibraryScope native;
      backend_.reset();
    }
    session_.reset();
  }
  virtual std::unique_ptr<Backend> Make(std::string& error) { return MakeSdlBackend(*session_, error); }
  // The backend the session runs on until the SDL one is made.
  struct ProbeBackend : Backend {
    DWORD Now() const override { return 0; }
    void Poll() override {}
    bool Wait(std::optional<DWORD>) override { return false; }
    void Present(const Surface&, const RECT&) override {}
    void ShowCursorShape(int) override {}
    void MovePointer(POINT) override {}
    bool AdvanceClock(DWORD) override { return true; }
    void SetIdleHook(std::function<bool()>) override {}
  };
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
  void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    Push(e);
  }
  static void RegisterTestClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = kTestClass;
    RegisterClass(&wc);
  }
  // Takes what SDL's queue holds and works off what it caused.
  void Deliver() {
    {
      NativeLibraryScope native;
      backend_->Poll();
    }
    session_->PumpUntilIdle();
  }

  ScopedGlobalHeap heap_;
  ScopedGdiTable gdi_;
  std::unique_ptr<AssembledSession> session_;
  std::unique_ptr<Backend> backend_;
};

TEST_F(SdlBackendTest, NativeEventsBecomeTheSessionsInput) {
  RegisterTestClass();
  const HWND hwnd = CreateWindowEx(0, kTestClass, "w", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 1, nullptr);
  struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Seen> seen;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN || m == WM_SYSKEYDOWN || m == WM_CHAR) seen.push_back({m, w, l});
    return DefWindowProc(h, m, w, l);
  };
  PushMotion(101, 60);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 101;
  e.button.y = 60;
  Push(e);
  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F10;
  Push(e);
  PushText("凸a");
  {
    NativeLibraryScope native;
    backend_->Poll();
  }
  SetFocus(hwnd);
  session_->PumpUntilIdle();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(seen[0].lParam, MAKEPOINTLPARAM(50, 30));  // native (101, 60) at scale 2
  EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(seen[1].wParam, MK_LBUTTON);
  EXPECT_EQ(seen[2].message, static_cast<UINT>(WM_SYSKEYDOWN));  // F10 is a system key
  EXPECT_EQ(seen[2].wParam, static_cast<WPARAM>(VK_F10));
  EXPECT_EQ(seen[3].message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(seen[3].wParam, static_cast<WPARAM>(U'凸'));
  EXPECT_EQ(seen[4].message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(seen[4].wParam, static_cast<WPARAM>(U'a'));
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

// The window opened without a graphics processor: each frame is copied to
// the window's own surface, every screen pixel as a 2 x 2 block at scale 2.
TEST_F(SdlBackendTest, AFrameReachesTheWindowZoomedPixelForPixel) {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 1000 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  Surface screen = MakeSurface(320, 240);
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x)
      screen.At(x, y) = static_cast<std::uint32_t>((x << 12) ^ (y * 37)) & 0xFFFFFF;
  }
  {
    NativeLibraryScope native;
    backend_->Present(screen, SurfaceBounds(screen));
  }
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  ASSERT_NE(shown, nullptr);
  if (shown->format->format != SDL_PIXELFORMAT_RGB888) GTEST_SKIP() << "the window's pixels are not 0x00RRGGBB";
  ASSERT_EQ(shown->w, 640);
  ASSERT_EQ(shown->h, 480);
  const auto pixel = [shown](int x, int y) {
    return static_cast<const std::uint32_t*>(shown->pixels)[y * (shown->pitch / 4) + x] & 0xFFFFFF;
  };
  const POINT points[] = {{0, 0}, {1, 0}, {0, 1}, {159, 120}, {160, 121}, {318, 238}, {319, 239}};
  for (const POINT p : points) {
    for (const POINT d : {POINT{0, 0}, POINT{1, 0}, POINT{0, 1}, POINT{1, 1}}) {
      EXPECT_EQ(pixel(2 * p.x + d.x, 2 * p.y + d.y), screen.At(p.x, p.y)) << p.x << "," << p.y << " +" << d.x << d.y;
    }
  }
  // A changed part reaches the window as it is; the rest stays as it was.
  const std::uint32_t before = screen.At(100, 50);
  const RECT changed{101, 51, 111, 57};
  for (int y = changed.top; y < changed.bottom; ++y) {
    for (int x = changed.left; x < changed.right; ++x) screen.At(x, y) = 0x123456u ^ static_cast<std::uint32_t>(x * y);
  }
  screen.At(100, 50) = 0xFFFFFF;  // outside the part told
  {
    NativeLibraryScope native;
    backend_->Present(screen, changed);
  }
  for (const POINT p : {POINT{101, 51}, POINT{105, 53}, POINT{110, 56}}) {
    for (const POINT d : {POINT{0, 0}, POINT{1, 1}}) {
      EXPECT_EQ(pixel(2 * p.x + d.x, 2 * p.y + d.y), screen.At(p.x, p.y)) << p.x << "," << p.y;
    }
  }
  EXPECT_EQ(pixel(200, 100), before);
  EXPECT_EQ(pixel(2 * 111, 2 * 57), screen.At(111, 57));
}

TEST_F(SdlBackendTest, LosingTheKeyboardReleasesHeldKeysAndButtons) {
  RegisterTestClass();
  const HWND hwnd = CreateWindowEx(0, kTestClass, "w", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 1, nullptr);
  SetFocus(hwnd);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LALT;
  Push(e);
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 20;
  e.button.y = 20;
  Push(e);
  Deliver();
  EXPECT_LT(GetKeyState(VK_MENU), 0);
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  e = SDL_Event{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  Deliver();
  EXPECT_EQ(GetKeyState(VK_MENU), 0);
  EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

// A native drag of files: its files arrive between a begin and a complete
// and reach the topmost window that accepts files as one WM_DROPFILES; a
// file without a begin is a drop of its own; the topmost accepting window
// disabled (a modal dialog runs) takes nothing, and no window below it
// does either.
TEST_F(SdlBackendTest, DroppedFilesReachTheWindowThatAcceptsThem) {
  RegisterTestClass();
  const HWND below = CreateWindowEx(0, kTestClass, "below", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 1, nullptr);
  const HWND accepting = CreateWindowEx(0, kTestClass, "a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 1, nullptr);
  const HWND plain = CreateWindowEx(0, kTestClass, "p", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 1, nullptr);
  ASSERT_NE(plain, 0);  // on top, but takes no files
  DragAcceptFiles(below, TRUE);
  DragAcceptFiles(accepting, TRUE);
  struct Drop {
    HWND window;
    std::vector<std::string> names;
  };
  std::vector<Drop> drops;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m != WM_DROPFILES) return DefWindowProc(h, m, w, l);
    const HDROP drop = static_cast<HDROP>(w);
    Drop seen{h, {}};
    for (UINT i = 0; i < DragQueryFile(drop, kDragQueryCount, nullptr, 0); ++i) {
      seen.names.push_back(DroppedFileName(drop, i));
    }
    char cut[5];
    EXPECT_EQ(DragQueryFile(drop, 0, cut, sizeof cut), 4u);
    EXPECT_STREQ(cut, seen.names[0].substr(0, 4).c_str());
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), seen.names[0].size());
    EXPECT_EQ(DragQueryFile(drop, 99, nullptr, 0), 0u);
    DragFinish(drop);
    drops.push_back(seen);
    return 0;
  };
  const auto push = [&](Uint32 type, const char* file) {
    SDL_Event e{};
    e.type = type;
    e.drop.file = file != nullptr ? SDL_strdup(file) : nullptr;
    Push(e);
  };
  push(SDL_DROPBEGIN, nullptr);
  push(SDL_DROPFILE, "/pictures/一枚目.bmp");
  push(SDL_DROPFILE, "/pictures/second.bmp");
  push(SDL_DROPCOMPLETE, nullptr);
  push(SDL_DROPFILE, "/pictures/alone.bmp");
  Deliver();
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0].window, accepting);
  EXPECT_EQ(drops[0].names, (std::vector<std::string>{"/pictures/一枚目.bmp", "/pictures/second.bmp"}));
  EXPECT_EQ(drops[1].window, accepting);
  EXPECT_EQ(drops[1].names, std::vector<std::string>{"/pictures/alone.bmp"});

  EnableWindow(accepting, FALSE);
  push(SDL_DROPFILE, "/pictures/refused.bmp");
  Deliver();
  EXPECT_EQ(drops.size(), 2u) << "a disabled window took a drop, or one below it did";
  EXPECT_EQ(CurrentGlobalHeap().BlockCount(), 0u) << "every drop's block is released";
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

// The session's own window, opened on a thread while the program starts
// where the renderer allows: once in place, the same input.
class StartedSdlBackendTest : public SdlBackendTest {
 protected:
  std::unique_ptr<Backend> Make(std::string& error) override {
    std::unique_ptr<Backend> backend = StartSdlBackend(*session_, windowError_);
    error = windowError_;
    return backend;
  }
  std::string windowError_;  // outlives the backend
};

TEST_F(StartedSdlBackendTest, NativeEventsBecomeTheSessionsInput) {
  {
    // A wait is for the window in place; a poll before finds nothing.
    NativeLibraryScope native;
    ASSERT_TRUE(backend_->Wait(backend_->Now()));
  }
  Deliver();  // what opening the window queued
  EXPECT_EQ(windowError_, "");
  RegisterTestClass();
  const HWND hwnd = CreateWindowEx(0, kTestClass, "w", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 1, nullptr);
  SetFocus(hwnd);
  std::vector<UINT> seen;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_MOUSEMOVE || m == WM_CHAR) seen.push_back(m);
    return DefWindowProc(h, m, w, l);
  };
  PushMotion(11, 12);
  PushText("字");
  Deliver();
  EXPECT_EQ(seen, (std::vector<UINT>{WM_MOUSEMOVE, WM_CHAR}));
}

}  // namespace
}  // namespace win::testing
