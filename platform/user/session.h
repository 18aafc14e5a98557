// A session: every piece of window-system state (classes, windows, queue,
// timers, menus, resources and icons, focus and capture) in one object, and
// the parts of the layers above it that the assembly puts in place behind
// the interfaces this layer drives them through (the backend, the desktop
// services, the link to other processes; platform/assembly/assembled_session.h,
// the object a test creates fresh and destroys). Creating a session makes it the current one for the free
// functions of the layer (CreateWindowEx, SendMessage...); destroying it
// restores the previous one.
//
//   win::AssembledSession session;        // headless 1024x768, 95 style
//   session.InjectMouseButton(win::MouseButton::Left, true, 10, 10);
//   session.PumpUntilIdle();
//   session.AdvanceClock(300);            // due timers fire in order
//
// Window handles come from one allocator with a range of its own
// (0x0100..0x7FFF), so that other processes joining the session later can
// be given ranges that never collide. The message-box handler of the
// kernel layer is the modal box of this session while it exists, and its
// debug output (where the debug log window puts its sink) the current one.
//
// With the role Host the session listens for other processes; with Join it
// is a peer of a running session (see platform/session/session_link.h).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/debug_output.h"
#include "platform/session/session_link.h"
#include "platform/user/backend.h"
#include "platform/user/class_registry.h"
#include "platform/user/desktop_services.h"
#include "platform/user/dispatch_recorder.h"
#include "platform/user/handle_allocator.h"
#include "platform/user/input_status.h"
#include "platform/user/menu_store.h"
#include "platform/user/message_queue.h"
#include "platform/user/modal_loop.h"
#include "platform/user/session_options.h"
#include "platform/user/system_metrics.h"
#include "platform/user/timer_table.h"
#include "platform/user/window_tree.h"

namespace win {

class LayerWindowSystem;
class ResourceStore;
namespace bridge {
class WindowSystem;
}  // namespace bridge

class Session {
 public:
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const SessionOptions& Options() const { return options_; }
  // The link to the session's other processes (role Host or Join); nullptr
  // when alone or when it could not be made (LinkError() says why).
  SessionLink* Link() { return link_.get(); }
  // Puts another link in place (tests: a host with an injected credential
  // source or a shorter reply bound).
  void ReplaceLink(std::unique_ptr<SessionLink> link);
  const std::string& LinkError() const { return linkError_; }
  // Why the native window the options ask for could not be opened (the
  // session is then headless); empty when it was, or none was asked for.
  const std::string& WindowError() const { return windowError_; }
  // The session's name: the one it was started with, else "kavora-" and
  // the process id.
  const std::string& Name() const { return name_; }
  // The session's private folder for working files beside its socket,
  // emptied when the session starts, made 0700 on first use and removed
  // with the session (a joined session only uses its host's); nullopt with
  // a reason when it cannot be made.
  std::optional<std::string> FilesFolder(std::string& error);
  const SystemMetricsTable& Metrics() const { return metrics_; }
  HINSTANCE Instance() const { return 1; }

  // Input, as the backend and tests give it; routed when the loop takes it.
  void InjectMouseMove(int x, int y);
  void InjectMouseButton(MouseButton button, bool down, int x, int y);
  // The wheel turned by delta (WHEEL_DELTA a notch) with the pointer at (x, y).
  void InjectMouseWheel(int delta, int x, int y);
  void InjectKey(UINT virtualKey, bool down);
  // Committed text: one WM_CHAR per code point to the focus window.
  void InjectText(std::string_view utf8);
  // A click: press and release at one screen point.
  void InjectClick(int x, int y, MouseButton button = MouseButton::Left);
  // A key pressed and released.
  void InjectKeyStroke(UINT virtualKey);

  // Takes and dispatches (translating keys) until nothing is left; false
  // when WM_QUIT was taken (its code in QuitCode()).
  bool PumpUntilIdle();
  std::optional<int> QuitCode() const { return quitCode_; }
  // Virtual clock only: moves time forward by ms, stopping at every timer
  // due on the way and pumping there, so timers fire in order; false on a
  // real-time backend.
  bool AdvanceClock(DWORD ms);
  // Virtual clock only: one move towards end (a GetTickCount value), to the
  // next due timer if that comes first, at least 1 ms, without pumping;
  // false on a real-time backend.
  bool StepClockToward(DWORD end);
  // See Backend::SetIdleHook.
  void SetIdleHook(std::function<bool()> hook);

  // The composed virtual screen, and it as a PNG file.
  const Surface& ComposeScreen();
  bool WriteScreenshot(const std::string& path);

  DispatchRecorder& Recorder() { return recorder_; }

  // The parts, for the layer's own code.
  WindowTree& Windows() { return windows_; }
  ClassRegistry& Classes() { return classes_; }
  MessageQueue& Queue() { return queue_; }
  TimerTable& Timers() { return timers_; }
  MenuStore& Menus() { return menus_; }
  InputStatus& Input() { return input_; }
  HandleAllocator& WindowHandles() { return windowHandles_; }
  ResourceStore& Resources() { return *resources_; }
  DesktopServices& GetDesktop() { return *desktop_; }
  Backend& GetBackend() { return *backend_; }
  int& SendDepth() { return sendDepth_; }
  std::map<HWND, ModalLoopState>& ModalLoops() { return modalLoops_; }

 protected:
  // The state alone, current from here on; the assembly then attaches the
  // parts above before anything runs.
  explicit Session(const SessionOptions& options);
  ~Session();
  void AttachParts(Backend& backend, DesktopServices& desktop);
  // Makes the link the options' role asks for with start (nullptr and a
  // reason when it cannot be made), then empties the files a killed session
  // of the same name left.
  void OpenLink(const std::function<std::unique_ptr<SessionLink>(std::string& error)>& start);
  std::string& WindowErrorSlot() { return windowError_; }
  LayerWindowSystem& LocalWindowSystem() { return *windowSystem_; }
  // The first step of an end, while every part is still there: the windows
  // top-level first (every procedure still sees the session while it
  // handles WM_DESTROY), then the files folder.
  void DestroyWindowsAndFiles();
  void DropLink() { link_.reset(); }

 private:
  // Empties what a session of the same name that ended without cleaning up
  // (killed) left in its files folder, before this one uses it.
  void RemoveLeftFiles();

  SessionOptions options_;
  ScopedDebugOutput debugOutput_;
  SystemMetricsTable metrics_;
  HandleAllocator windowHandles_{0x0100, 0x7FFF};
  ClassRegistry classes_;
  WindowTree windows_;
  MessageQueue queue_;
  TimerTable timers_;
  MenuStore menus_;
  InputStatus input_;
  DispatchRecorder recorder_;
  std::unique_ptr<ResourceStore> resources_;
  Backend* backend_ = nullptr;
  DesktopServices* desktop_ = nullptr;
  std::unique_ptr<SessionLink> link_;
  std::string linkError_;
  std::string windowError_;
  std::string name_;
  std::string filesFolder_;  // made by this session, removed at its end
  int sendDepth_ = 0;
  std::map<HWND, ModalLoopState> modalLoops_;
  std::unique_ptr<LayerWindowSystem> windowSystem_;
  bridge::WindowSystem* previousWindowSystem_ = nullptr;
  std::optional<int> quitCode_;
  Session* previous_ = nullptr;
};

Session* CurrentSessionOrNull();
// The current session; a program without one aborts with a message.
Session& CurrentSession();

}  // namespace win
