#include "platform/backend/backend_sdl.h"

#include <SDL2/SDL.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend/display_density.h"
#include "platform/backend/display_scale.h"
#include "platform/backend/held_input.h"
#include "platform/backend/real_time_clock.h"
#include "platform/backend/renderer_choice.h"
#include "platform/backend/sdl_key_map.h"
#include "platform/backend/sdl_library.h"
#include "platform/backend/threaded_start.h"
#include "platform/session/messages.h"
#include "platform/user/cursor.h"
#include "platform/user/file_drop.h"
#include "platform/user/session.h"

namespace win {
namespace {

// Upper limits for one wait, in milliseconds, while an idle hook or a wait descriptor has to be
// looked at as well.
constexpr int kHookPollMs = 10;
constexpr int kPeerPollMs = 5;

struct CursorShape {
  int systemCursor;  // IDC_*
  SDL_SystemCursor sdl;
};
constexpr std::array<CursorShape, 5> kCursorShapes{{{IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW},
                                                    {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT},
                                                    {IDC_CROSS, SDL_SYSTEM_CURSOR_CROSSHAIR},
                                                    {IDC_SIZEALL, SDL_SYSTEM_CURSOR_SIZEALL},
                                                    {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM}}};

class SdlBackend : public Backend {
 public:
  // Frames go to the renderer's texture, or without a renderer (null
  // renderer and texture) straight to the window's surface; start: where
  // the clock counts from.
  SdlBackend(Session& session, SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, int scale,
             std::chrono::steady_clock::time_point start)
      : session_(session), window_(window), renderer_(renderer), texture_(texture), scale_(scale), start_(start) {
    title_ = SDL_GetWindowTitle(window_);
    SDL_StartTextInput();
  }
  ~SdlBackend() override {
    SDL_StopTextInput();
    for (SDL_Cursor* c : cursors_) {
      if (c != nullptr) SDL_FreeCursor(c);
    }
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  DWORD Now() const override { return MillisecondsSince(start_); }

  void Poll() override {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Translate(event);
  }

  bool Wait(std::optional<DWORD> deadline) override {
    if (idleHook_ != nullptr && idleHook_()) return true;
    int timeout = -1;
    if (deadline) timeout = std::max(0, static_cast<LONG>(*deadline - Now()));
    // With a hook (an input script) wake up often enough for its waits.
    if (idleHook_ != nullptr && (timeout < 0 || timeout > kHookPollMs)) timeout = kHookPollMs;
    // With peers, look at their socket between short waits for native input.
    if (waitDescriptor_ >= 0) {
      if (pollfd p{waitDescriptor_, POLLIN, 0}; ::poll(&p, 1, 0) > 0) return true;
      if (timeout < 0 || timeout > kPeerPollMs) timeout = kPeerPollMs;
    }
    SDL_Event event;
    const int got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
    if (got != 0) Translate(event);
    return true;
  }

  void SetIcon(const std::vector<std::uint32_t>& pixels, int size) override {
    // Too few pixels for the given size would make SDL read past the end of the vector.
    if (pixels.size() < static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) return;
    // SDL wants writable memory and does not copy it, so this vector has to outlive the surface.
    // The window keeps its own copy of the icon.
    std::vector<std::uint32_t> copy(pixels);
    SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(copy.data(), size, size, 32, size * 4, 0x00FF0000, 0x0000FF00,
                                                 0x000000FF, 0xFF000000);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }

  void SetTitle(const std::string& title) override {
    title_ = title;
    SDL_SetWindowTitle(window_, title.c_str());
  }

  void Present(const Surface& screen, const RECT& changed) override {
    const RECT part = RectIntersection(changed, SurfaceBounds(screen));
    const SDL_Rect area{part.left, part.top, part.right - part.left, part.bottom - part.top};
    if (renderer_ != nullptr) {
      PresentWithRenderer(screen, area);
    } else if (!RectEmpty(part)) {
      PresentToWindowSurface(screen, area);
    }
    last_ = &screen;
  }

  // Each cursor is made when first shown: making one loads its theme's
  // file, which the window's start need not wait for.
  void ShowCursorShape(int systemCursor) override {
    std::size_t shape = 0;  // the arrow, for any other
    for (std::size_t i = 0; i < kCursorShapes.size(); ++i) {
      if (kCursorShapes[i].systemCursor == systemCursor) shape = i;
    }
    SDL_Cursor*& cursor = cursors_[shape];
    if (cursor == nullptr) cursor = SDL_CreateSystemCursor(kCursorShapes[shape].sdl);
    if (cursor != nullptr) SDL_SetCursor(cursor);
  }

  // From virtual to native pixels: at scale 2 the point (100, 50) becomes (200, 100).
  void MovePointer(POINT screen) override { SDL_WarpMouseInWindow(window_, screen.x * scale_, screen.y * scale_); }

  bool AdvanceClock(DWORD) override { return false; }
  void SetIdleHook(std::function<bool()> hook) override { idleHook_ = std::move(hook); }

 private:
  void PresentWithRenderer(const Surface& screen, const SDL_Rect& area) {
    if (area.w > 0 && area.h > 0) SDL_UpdateTexture(texture_, &area, &screen.Row(area.y)[area.x], screen.width * 4);
    // The texture covers the whole window: nothing to clear first.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // The changed part copied once into the window's framebuffer, as the
  // software renderer copies its texture (straight, or nearest-pixel when
  // zoomed: a whole number of window pixels for each screen pixel), and
  // only that part sent to the display.
  void PresentToWindowSurface(const Surface& screen, const SDL_Rect& area) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(screen.Row(0)), screen.width, screen.height, 32,
                                           screen.width * 4, SDL_PIXELFORMAT_RGB888);
    if (target != nullptr && source != nullptr) {
      const SDL_Rect shown{area.x * scale_, area.y * scale_, area.w * scale_, area.h * scale_};
      SDL_Rect at = shown;  // the blit clips the rectangle it is given
      if (scale_ == 1) {
        SDL_BlitSurface(source, &area, target, &at);
      } else {
        SDL_BlitScaled(source, &area, target, &at);
      }
      SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
    }
    if (source != nullptr) SDL_FreeSurface(source);
  }

  // Buttons beyond the first three count as the left one.
  static MouseButton ButtonOf(Uint8 button) {
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return MouseButton::Left;
  }

  // One wheel notch is WHEEL_DELTA; a natural-scrolling device reports
  // flipped directions, which are turned back.
  void InjectWheel(const SDL_MouseWheelEvent& wheel, int scale) {
    const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    if (notches == 0) return;
    int x = 0;
    int y = 0;
    // A position in native pixels is fetched here and divided by the scale below, as for the other
    // mouse events.
    SDL_GetMouseState(&x, &y);
    session_.InjectMouseWheel(notches * WHEEL_DELTA, x / scale, y / scale);
  }

  // The files of one drag arrive one event each between a begin and a
  // complete; they are handed on together. A file without a begin is a drop
  // of its own.
  void TakeDroppedFile(char* file) {
    if (file == nullptr) return;
    // SDL hands over the ownership of the string, so it is copied and then freed with SDL's own
    // function.
    droppedFiles_.emplace_back(file);
    SDL_free(file);
    if (!dropOpen_) FinishDrop();
  }
  void FinishDrop() {
    dropOpen_ = false;
    // An empty drag, or one with only text, posts nothing.
    if (!droppedFiles_.empty()) PostFileDrop(droppedFiles_);
    droppedFiles_.clear();
  }

  void Translate(const SDL_Event& event) {
    const int scale = scale_;
    switch (event.type) {
      case SDL_QUIT: session_.Queue().RequestQuit(0); break;
      case SDL_MOUSEMOTION: session_.InjectMouseMove(event.motion.x / scale, event.motion.y / scale); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        session_.InjectMouseButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                                   event.button.x / scale, event.button.y / scale);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (const UINT vk = VirtualKeyFromSdl(event.key.keysym.sym)) session_.InjectKey(vk, event.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT: session_.InjectText(event.text.text); break;
      case SDL_MOUSEWHEEL: InjectWheel(event.wheel, scale); break;
      case SDL_DROPBEGIN:
        droppedFiles_.clear();
        dropOpen_ = true;
        break;
      case SDL_DROPFILE: TakeDroppedFile(event.drop.file); break;
      case SDL_DROPTEXT: SDL_free(event.drop.file); break;
      case SDL_DROPCOMPLETE: FinishDrop(); break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED && last_ != nullptr) Present(*last_, SurfaceBounds(*last_));
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseHeldInput(session_);
        break;
      default: break;
    }
  }

  Session& session_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  int scale_;  // native pixels per virtual-screen pixel
  std::chrono::steady_clock::time_point start_;
  std::array<SDL_Cursor*, kCursorShapes.size()> cursors_{};  // of kCursorShapes, once made
  const Surface* last_ = nullptr;
  std::function<bool()> idleHook_;
  std::vector<std::string> droppedFiles_;  // of the drag under way
  bool dropOpen_ = false;                  // between SDL_DROPBEGIN and SDL_DROPCOMPLETE
};

// The zoom --scale asked for, or the one the first display's density
// (display_density.h) and usable area give (display_scale.h); --verbose
// says which and why.
int ChooseScale(const SessionOptions& o) {
  if (o.scale != kScaleFromDisplay) {
    if (o.verbose) std::fprintf(stderr, "kavora: scale %d (--scale)\n", o.scale);
    return o.scale;
  }
  float physicalDpi = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &physicalDpi, nullptr) != 0) physicalDpi = 0;
  const DisplayDensity density = ChooseDisplayDensity(ReadDensitySources(physicalDpi));
  SDL_Rect usable{};
  const bool bounds = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  const int scale = bounds ? ScaleForDisplay(density.dpi, usable.w, usable.h, o.screenWidth, o.screenHeight) : 1;
  if (o.verbose) {
    const std::string from = density.dpi > 0
                                 ? std::to_string(static_cast<int>(density.dpi + 0.5f)) + " dpi from " + density.source
                                 : std::string("no density known");
    std::fprintf(stderr, "kavora: scale %d (--scale auto: %s; usable area %dx%d)\n", scale, from.c_str(), usable.w,
                 usable.h);
  }
  return scale;
}

// When no display answers, SDL falls back to a driver that shows nothing;
// such a driver counts only when SDL_VIDEODRIVER names it.
bool ShowsNothing(const char* driver) {
  if (driver == nullptr) return true;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked == nullptr || std::strstr(asked, driver) == nullptr;
}

std::string UnreachableDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return std::string("cannot open display ") + (x != nullptr && *x != '\0' ? x : wayland != nullptr ? wayland : "");
}

// Whether the machine has a graphics processor the kernel offers for
// rendering (a DRM render node).
bool HasRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
}

// Set as defaults, below anything the environment or the program sets;
// the choice.
RendererChoice ChooseRendererForOnePicture() {
  const RendererChoice choice =
      ChooseRenderer(HasRenderNode(), std::getenv("SDL_RENDER_DRIVER"), std::getenv("SDL_FRAMEBUFFER_ACCELERATION"));
  if (!choice.driver.empty()) SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, choice.driver.c_str(), SDL_HINT_DEFAULT);
  if (!choice.framebufferAcceleration.empty())
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, choice.framebufferAcceleration.c_str(),
                            SDL_HINT_DEFAULT);
  return choice;
}

// SDL and its video driver; false (and why in error) without a display.
bool StartSdl(std::string& error) {
  if (!LoadSdlLibrary(error)) return false;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
    error = UnreachableDisplay();
    SDL_Quit();
    return false;
  }
  return true;
}

// Titles and shows the window made, with its backend.
std::unique_ptr<Backend> ShowSdlWindow(Session& session, SDL_Window* window, SDL_Renderer* renderer,
                                       SDL_Texture* texture, int scale, std::chrono::steady_clock::time_point start) {
  SDL_SetWindowTitle(window, "KAVORA");
  SDL_ShowWindow(window);
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  return std::make_unique<SdlBackend>(session, window, renderer, texture, scale, start);
}

// The window's own surface, written once here, black as the window is, so
// that the first frame's copy goes to memory already in place; false
// without one.
bool PrepareWindowSurface(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  return surface != nullptr && SDL_FillRect(surface, nullptr, 0) == 0;
}

// What could not be made: SDL's reason, and SDL ended.
std::unique_ptr<Backend> FailedWindow(std::string& error, SDL_Window* window, SDL_Renderer* renderer) {
  error = SDL_GetError();
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
  return nullptr;
}

// The window and what draws into it on a started SDL: its surface where
// the software renderer is chosen (it would copy a texture to that
// surface), else the renderer and a streamed texture.
std::unique_ptr<Backend> OpenSdlWindow(Session& session, std::string& error, bool windowSurface,
                                       std::chrono::steady_clock::time_point start) {
  const SessionOptions& o = session.Options();
  const int scale = ChooseScale(o);
  // The window stays hidden and untitled until its renderer exists: making
  // a renderer may replace the native window, and a window found by its
  // title must be the one that lasts.
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.screenWidth * scale,
                                        o.screenHeight * scale, SDL_WINDOW_HIDDEN);
  if (windowSurface) {
    if (window == nullptr || !PrepareWindowSurface(window)) return FailedWindow(error, window, nullptr);
    return ShowSdlWindow(session, window, nullptr, nullptr, scale, start);
  }
  // Nearest-pixel zoom; the hint is read when the texture is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer != nullptr
                             ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                 o.screenWidth, o.screenHeight)
                             : nullptr;
  if (texture == nullptr) return FailedWindow(error, window, renderer);
  return ShowSdlWindow(session, window, renderer, texture, scale, start);
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(Session& session, std::string& error) {
  if (!StartSdl(error)) return nullptr;
  const bool windowSurface = ChooseRendererForOnePicture().driver == "software";
  return OpenSdlWindow(session, error, windowSurface, std::chrono::steady_clock::now());
}

std::unique_ptr<Backend> StartSdlBackend(Session& session, std::string& errorSlot) {
  if (!StartSdl(errorSlot)) return nullptr;
  // A renderer of a graphics processor keeps its context on the thread
  // that made it: only the software one is made on a thread of its own.
  if (ChooseRendererForOnePicture().driver != "software") {
    return OpenSdlWindow(session, errorSlot, false, std::chrono::steady_clock::now());
  }
  const auto open = [&session](std::string& error, std::chrono::steady_clock::time_point start) {
    std::unique_ptr<Backend> backend = OpenSdlWindow(session, error, true, start);
    // SDL keeps data (its error text) for each thread that calls it,
    // released here as this one ends.
    SDL_TLSCleanup();
    return backend;
  };
  return std::make_unique<ThreadedStartBackend>(open, errorSlot, [&session] { session.Queue().RequestQuit(1); });
}

}  // namespace win
