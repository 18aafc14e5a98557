// A backend made on a thread of its own while the program goes on starting.
// Opening a native window mostly waits: for the display server's replies,
// for cursor themes to load; the program builds its windows and reads its
// first picture meanwhile, and the first frame shows when both are done
// instead of one after the other.
//
// Until the backend is in place the clock runs on its own, and the title,
// icon, cursor shape, idle hook and wait descriptor are kept and handed on
// once it is; a poll before it is finds nothing (native input that comes
// meanwhile waits in the window's queue), and everything else (waiting,
// showing a frame) waits for it. Where
// it cannot be made, the maker's reason goes to the error slot given, a
// headless backend takes its place, as when it is made on the spot, and
// failed is called (the session's window asks its loop to end). The thread
// that makes this object is the one that calls it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/user/backend.h"

namespace win {

class ThreadedStartBackend : public Backend {
 public:
  // make runs on the thread: the backend, its clock counting from start
  // (this one's), or nullptr and a reason in error. errorSlot outlives this
  // object.
  using Maker =
      std::function<std::unique_ptr<Backend>(std::string& error, std::chrono::steady_clock::time_point start)>;
  ThreadedStartBackend(Maker make, std::string& errorSlot, std::function<void()> failed);
  ~ThreadedStartBackend() override;
  ThreadedStartBackend(const ThreadedStartBackend&) = delete;
  ThreadedStartBackend& operator=(const ThreadedStartBackend&) = delete;

  DWORD Now() const override;
  void Poll() override;
  bool Wait(std::optional<DWORD> deadline) override { return Ready().Wait(deadline); }
  void Present(const Surface& screen, const RECT& changed) override { Ready().Present(screen, changed); }
  void ShowCursorShape(int systemCursor) override;
  void MovePointer(POINT screen) override { Ready().MovePointer(screen); }
  bool AdvanceClock(DWORD ms) override { return Ready().AdvanceClock(ms); }
  void SetIdleHook(std::function<bool()> hook) override;
  void SetIcon(const std::vector<std::uint32_t>& pixels, int size) override;
  void SetTitle(const std::string& title) override;
  void SetWaitDescriptor(int fd) override;
  void AwaitReady() { Ready(); }

 private:
  struct Icon {
    std::vector<std::uint32_t> pixels;
    int size = 0;
  };
  // The backend, once the thread has made it (or the headless one in its
  // place), with what was kept handed on.
  Backend& Ready();
  void HandOnKept(Backend& backend);

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::string& errorSlot_;
  std::function<void()> failed_;
  std::string error_;  // the thread's, until joined
  std::unique_ptr<Backend> backend_;
  bool fellBack_ = false;  // backend_ is the headless one in place of the wanted one
  std::thread thread_;
  // Kept until the backend is in place.
  std::optional<int> cursorShape_;
  std::optional<Icon> icon_;
  std::function<bool()> idleHook_;
  bool titleSet_ = false;
  bool waitDescriptorSet_ = false;
};

}  // namespace win
