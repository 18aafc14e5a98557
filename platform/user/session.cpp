#include "platform/user/session.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "platform/gdi/png_file.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/message_box.h"
#include "platform/session/messages.h"
#include "platform/session/runtime_folder.h"
#include "platform/session/session_directory.h"
#include "platform/user/input_router.h"
#include "platform/user/layer_window_system.h"
#include "platform/user/message_loop.h"
#include "platform/user/resource_store.h"
#include "platform/user/window.h"

namespace win {
namespace {

// A function-local static is initialized on first use, whatever the order of other globals; the
// reference lets the constructor and destructor assign through it.
Session*& CurrentPointer() {
  static Session* current = nullptr;
  return current;
}

}  // namespace

Session* CurrentSessionOrNull() { return CurrentPointer(); }

Session& CurrentSession() {
  Session* session = CurrentPointer();
  if (session == nullptr) {
    std::fprintf(stderr, "window system: no session\n");
    std::abort();
  }
  return *session;
}

Session::Session(const SessionOptions& options)
    : options_(options),
      resources_(std::make_unique<ResourceStore>()),
      windowSystem_(std::make_unique<LayerWindowSystem>(*this)),
      previous_(CurrentPointer()) {
  CurrentPointer() = this;
  previousWindowSystem_ = bridge::InstallWindowSystem(windowSystem_.get());
  name_ = options_.sessionName.empty() ? "kavora-" + std::to_string(getpid()) : options_.sessionName;
  CurrentGlobalHeap().SetMovingMode(options_.moveMemory);
}

void Session::AttachParts(Backend& backend, DesktopServices& desktop) {
  backend_ = &backend;
  desktop_ = &desktop;
}

void Session::OpenLink(const std::function<std::unique_ptr<SessionLink>(std::string& error)>& start) {
  if (options_.role != SessionRole::Alone) link_ = start(linkError_);
  if (link_ != nullptr) backend_->SetWaitDescriptor(link_->WaitDescriptor());
  RemoveLeftFiles();
}

void Session::RemoveLeftFiles() {
  // Only the session that holds the name: a host that got its socket, or a
  // session alone that was named and whose name no host answers to (a
  // default name is the process's own, and may be nested).
  const bool named = !options_.sessionName.empty();
  const bool holdsName =
      options_.role == SessionRole::Host ? link_ != nullptr : options_.role == SessionRole::Alone && named;
  if (!holdsName) return;
  std::string error;
  const std::optional<std::string> folder = bridge::SessionFolder(error);
  if (!folder) return;
  if (options_.role == SessionRole::Alone && bridge::SocketAnswers(bridge::SessionSocketPath(*folder, name_))) return;
  bridge::RemovePrivateFolder(bridge::SessionFilesPath(*folder, name_));
}

void Session::ReplaceLink(std::unique_ptr<SessionLink> link) {
  link_ = std::move(link);
  // Without a link the backend gets -1 in place of a descriptor, which replaces the one of the old
  // link.
  backend_->SetWaitDescriptor(link_ != nullptr ? link_->WaitDescriptor() : -1);
}

void Session::DestroyWindowsAndFiles() {
  while (!windows_.TopLevel().empty()) DestroyWindow(windows_.TopLevel().back());
  if (!filesFolder_.empty()) bridge::RemovePrivateFolder(filesFolder_);
}

Session::~Session() {
  if (previous_ == nullptr) SetMessageBoxHandler(nullptr);
  bridge::InstallWindowSystem(previousWindowSystem_);
  CurrentPointer() = previous_;
}

std::optional<std::string> Session::FilesFolder(std::string& error) {
  const std::optional<std::string> folder = bridge::SessionFolder(error);
  if (!folder) return std::nullopt;
  const std::string path = bridge::SessionFilesPath(*folder, name_);
  if (!bridge::MakePrivateFolder(path, error)) return std::nullopt;
  // Recorded only after the folder was made, as the destructor removes whatever path stands here.
  if (options_.role != SessionRole::Join) filesFolder_ = path;
  return path;
}

void Session::InjectMouseMove(int x, int y) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseMove;
  e.screen = {x, y};
  queue_.PushInput(std::move(e));
}

void Session::InjectMouseButton(MouseButton button, bool down, int x, int y) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseButton;
  e.screen = {x, y};
  e.button = button;
  e.down = down;
  queue_.PushInput(std::move(e));
}

void Session::InjectMouseWheel(int delta, int x, int y) {
  InputEvent e;
  e.kind = InputEvent::Kind::Wheel;
  e.screen = {x, y};
  e.wheelDelta = delta;
  queue_.PushInput(std::move(e));
}

void Session::InjectKey(UINT virtualKey, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  // Keeps the low byte only: 0x141 becomes 0x41.
  e.virtualKey = virtualKey & 0xFF;
  e.down = down;
  queue_.PushInput(std::move(e));
}

void Session::InjectText(std::string_view utf8) {
  if (utf8.empty()) return;
  InputEvent e;
  e.kind = InputEvent::Kind::Text;
  e.text = std::string(utf8);
  queue_.PushInput(std::move(e));
}

void Session::InjectClick(int x, int y, MouseButton button) {
  // Queued ahead of the press, so the pointer is already at the point when the button goes down.
  InjectMouseMove(x, y);
  InjectMouseButton(button, true, x, y);
  InjectMouseButton(button, false, x, y);
}

void Session::InjectKeyStroke(UINT virtualKey) {
  InjectKey(virtualKey, true);
  InjectKey(virtualKey, false);
}

bool Session::PumpUntilIdle() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quitCode_ = static_cast<int>(msg.wParam);
      return false;
    }
    // Has to come before the dispatch: it queues the character messages of a key press, which a
    // later turn of this loop picks up.
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return true;
}

bool Session::AdvanceClock(DWORD ms) {
  // A step of 0 moves nothing and only asks whether the backend has a virtual clock.
  if (!backend_->AdvanceClock(0)) return false;
  const DWORD end = backend_->Now() + ms;
  // Handles waiting work before time moves, since it may set timers that fall due on the way.
  // WM_QUIT ends the advance early but still returns true, as false is kept for a real-time
  // backend.
  if (!PumpUntilIdle()) return true;
  while (backend_->Now() != end) {
    StepClockToward(end);
    if (!PumpUntilIdle()) return true;
  }
  return true;
}

bool Session::StepClockToward(DWORD end) {
  const DWORD now = backend_->Now();
  const std::optional<DWORD> next = timers_.NextDueTime();
  // The signed difference keeps the order right when the tick count wraps: a timer due at
  // 0xFFFFFFF0 with end at 0x10 gives -32, so the timer comes first.
  DWORD target = next && static_cast<LONG>(*next - end) <= 0 ? *next : end;
  // An overdue timer would otherwise give no progress: with now 1000 and a timer due at 990,
  // target becomes 1001.
  if (static_cast<LONG>(target - now) <= 0) target = now + 1;
  return backend_->AdvanceClock(target - now);
}

void Session::SetIdleHook(std::function<bool()> hook) { backend_->SetIdleHook(std::move(hook)); }

const Surface& Session::ComposeScreen() { return desktop_->Compose(); }

bool Session::WriteScreenshot(const std::string& path) { return WritePng(desktop_->Compose(), path); }

}  // namespace win
