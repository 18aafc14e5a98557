#include "platform/backend/backend_web.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/dom_key_map.h"
#include "platform/backend/held_input.h"
#include "platform/session/messages.h"
#include "platform/user/cursor.h"
#include "platform/user/file_drop.h"
#include "platform/user/session.h"

namespace win {
namespace {

constexpr int kHookPollMs = 10;

// What the page's main thread hands over, in the order it came.
struct PageEvent {
  enum class Kind { Move, Button, Wheel, Key, Text, FocusLost, Drop } kind;
  int x = 0;  // of the pointer, in screen pixels
  int y = 0;
  int value = 0;      // the button (0 left, 1 middle, 2 right); the wheel's notches away from the user
  bool down = false;  // a button or key pressed
  std::string text;   // committed text; the key's DOM code; the dropped files' paths, one a line
};

// The events from the page, guarded for the two threads.
class PageEvents {
 public:
  void Push(PageEvent event) {
    {
      std::lock_guard lock(mutex_);
      events_.push_back(std::move(event));
    }
    arrived_.notify_one();
  }

  std::deque<PageEvent> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

  // Waits until events are there or timeoutMs passed (negative: no limit).
  void WaitFor(int timeoutMs) {
    std::unique_lock lock(mutex_);
    auto ready = [this] { return !events_.empty(); };
    if (timeoutMs < 0) {
      arrived_.wait(lock, ready);
    } else {
      arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<PageEvent> events_;
};

PageEvents& Events() {
  static PageEvents events;
  return events;
}

MouseButton ButtonOf(int domButton) {
  if (domButton == 2) return MouseButton::Right;
  if (domButton == 1) return MouseButton::Middle;
  return MouseButton::Left;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

const char* CssCursor(int systemCursor) {
  switch (systemCursor) {
    case IDC_WAIT: return "wait";
    case IDC_CROSS: return "crosshair";
    case IDC_SIZEALL: return "move";
    case IDC_IBEAM: return "text";
    case 0: return "none";
    default: return "default";
  }
}

class WebBackend : public Backend {
 public:
  WebBackend(Session& session, int width, int height)
      : session_(session),
        width_(width),
        height_(height),
        shown_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

  DWORD Now() const override {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  }

  void Poll() override {
    for (PageEvent& event : Events().Take()) Translate(event);
  }

  bool Wait(std::optional<DWORD> deadline) override {
    if (idleHook_ != nullptr && idleHook_()) return true;
    int timeout = -1;
    if (deadline) timeout = std::max(0, static_cast<int>(static_cast<LONG>(*deadline - Now())));
    if (idleHook_ != nullptr && (timeout < 0 || timeout > kHookPollMs)) timeout = kHookPollMs;
    Events().WaitFor(timeout);
    Poll();
    return true;
  }

  // The changed part goes into the copy the page reads; the page draws it
  // on the canvas when its thread is free.
  void Present(const Surface& screen, const RECT& changed) override {
    const RECT part = RectIntersection(changed, SurfaceBounds(screen));
    if (RectEmpty(part) || screen.width != width_ || screen.height != height_) return;
    for (int y = part.top; y < part.bottom; ++y) {
      std::copy(&screen.Row(y)[part.left], &screen.Row(y)[part.right],
                shown_.data() + static_cast<std::ptrdiff_t>(y) * width_ + part.left);
    }
    MAIN_THREAD_ASYNC_EM_ASM({ kavoraPage.draw(HEAPU8, $0, $1, $2, $3, $4, $5); }, shown_.data(), width_, part.left,
                             part.top, part.right - part.left, part.bottom - part.top);
  }

  void ShowCursorShape(int systemCursor) override {
    MAIN_THREAD_ASYNC_EM_ASM({ kavoraPage.cursor(UTF8ToString($0)); }, CssCursor(systemCursor));
  }

  void SetTitle(const std::string& title) override {
    title_ = title;
    MAIN_THREAD_EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
  }

  // A page cannot move the pointer.
  void MovePointer(POINT) override {}
  bool AdvanceClock(DWORD) override { return false; }
  void SetIdleHook(std::function<bool()> hook) override { idleHook_ = std::move(hook); }

 private:
  void Translate(const PageEvent& e) {
    switch (e.kind) {
      case PageEvent::Kind::Move: session_.InjectMouseMove(e.x, e.y); break;
      case PageEvent::Kind::Button: session_.InjectMouseButton(ButtonOf(e.value), e.down, e.x, e.y); break;
      case PageEvent::Kind::Wheel: session_.InjectMouseWheel(e.value * WHEEL_DELTA, e.x, e.y); break;
      case PageEvent::Kind::Key:
        if (const UINT vk = VirtualKeyFromDomCode(e.text)) session_.InjectKey(vk, e.down);
        break;
      case PageEvent::Kind::Text: session_.InjectText(e.text); break;
      case PageEvent::Kind::FocusLost: ReleaseHeldInput(session_); break;
      case PageEvent::Kind::Drop: PostFileDrop(Lines(e.text)); break;
    }
  }

  Session& session_;
  int width_;
  int height_;
  std::vector<std::uint32_t> shown_;  // the screen as last presented, for the page to draw
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::function<bool()> idleHook_;
};

}  // namespace

std::unique_ptr<Backend> MakeWebBackend(Session& session) {
  const SessionOptions& o = session.Options();
  MAIN_THREAD_EM_ASM({ kavoraPage.open($0, $1); }, o.screenWidth, o.screenHeight);
  return std::make_unique<WebBackend>(session, o.screenWidth, o.screenHeight);
}

}  // namespace win

// The page's main thread hands its events over through these.
extern "C" {

EMSCRIPTEN_KEEPALIVE void kavora_page_move(int x, int y) {
  win::Events().Push({win::PageEvent::Kind::Move, x, y, 0, false, {}});
}

EMSCRIPTEN_KEEPALIVE void kavora_page_button(int button, int down, int x, int y) {
  win::Events().Push({win::PageEvent::Kind::Button, x, y, button, down != 0, {}});
}

EMSCRIPTEN_KEEPALIVE void kavora_page_wheel(int notches, int x, int y) {
  win::Events().Push({win::PageEvent::Kind::Wheel, x, y, notches, false, {}});
}

EMSCRIPTEN_KEEPALIVE void kavora_page_key(const char* code, int down) {
  win::Events().Push({win::PageEvent::Kind::Key, 0, 0, 0, down != 0, code});
}

EMSCRIPTEN_KEEPALIVE void kavora_page_text(const char* utf8) {
  win::Events().Push({win::PageEvent::Kind::Text, 0, 0, 0, false, utf8});
}

// Files put on the page's disk (the Open button, a drop on the canvas),
// absolute paths one a line: dropped as onto the native window.
EMSCRIPTEN_KEEPALIVE void kavora_page_drop(const char* paths) {
  win::Events().Push({win::PageEvent::Kind::Drop, 0, 0, 0, false, paths});
}

EMSCRIPTEN_KEEPALIVE void kavora_page_focus_lost() {
  win::Events().Push({win::PageEvent::Kind::FocusLost, 0, 0, 0, false, {}});
}
}
