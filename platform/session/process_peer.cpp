/*
 * Lets a process without a screen own windows in a session and exchange messages with the others.
 * Messages for its own windows, whether sent here, posted here or forwarded by the host through
 * client_, end in Call, which runs the window's procedure. Run drives this by draining the local
 * queue and serving the connection in turn.
 */
#include "platform/session/process_peer.h"

#include <chrono>

#include "platform/session/message_data.h"
#include "platform/session/messages.h"

namespace win::bridge {

std::unique_ptr<ProcessPeer> ProcessPeer::Join(const std::string& name, std::string& error) {
  std::unique_ptr<ProcessPeer> peer(new ProcessPeer());
  peer->client_ = JoinedClient::Join(name, *peer, error);
  if (peer->client_ == nullptr) return nullptr;
  return peer;
}

// After a failed Join client_ is null, but there are no windows then, so it is not touched.
ProcessPeer::~ProcessPeer() { DestroyWindows(); }

void ProcessPeer::DestroyWindows() {
  while (!windows_.empty()) DestroyWindow(windows_.begin()->first);
}

void ProcessPeer::Leave() {
  // Must come before ended_ is set and the link closed, since DestroyWindow tells the host only
  // while the session lasts.
  DestroyWindows();
  ended_ = true;
  client_->Close();
}

HWND ProcessPeer::CreateWindow(const std::string& className, const std::string& title, Procedure procedure,
                               std::string& error) {
  if (!procedure) {
    error = "a window needs a procedure";
    return 0;
  }
  const HWND hwnd = client_->AddWindow(className, title);
  if (hwnd == 0) {
    error = ended_ ? "the session " + Name() + " has ended" : "the session " + Name() + " refused the window";
    return 0;
  }
  windows_[hwnd] = std::move(procedure);
  return hwnd;
}

bool ProcessPeer::DestroyWindow(HWND hwnd) {
  if (!Owns(hwnd)) return false;
  // The window is still listed here so that Call can find its procedure.
  Call(hwnd, WM_DESTROY, 0, 0);
  windows_.erase(hwnd);
  if (!ended_) client_->RemoveWindow(hwnd);
  return true;
}

LRESULT ProcessPeer::Call(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto window = windows_.find(hwnd);
  if (window == windows_.end()) return 0;
  // Run compares this count to see whether a message reached a window; one for an unknown window
  // does not count.
  ++handled_;
  // A copy: the procedure may destroy its own window.
  const Procedure procedure = window->second;
  ++calls_;
  const LRESULT result = procedure(hwnd, message, wParam, lParam);
  --calls_;
  return result;
}

std::optional<MessageOutcome> ProcessPeer::Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  if (!Owns(hwnd)) return client_->Message(hwnd, message, wParam, lParam, post);
  if (post) {
    // A posted pointer would outlive what it points to.
    if (CarriedData(message, wParam) != MessageData::Value) return MessageOutcome{};
    posted_.push_back({hwnd, message, wParam, lParam});
    return MessageOutcome{ReplyStatus::Done, 1};
  }
  return MessageOutcome{ReplyStatus::Done, Call(hwnd, message, wParam, lParam)};
}

bool ProcessPeer::RunPosted() {
  if (posted_.empty()) return false;
  std::deque<Posted> due;
  // Messages posted by the procedures below land in the emptied queue and wait for the next round,
  // so this loop ends.
  due.swap(posted_);
  for (const Posted& m : due) Call(m.hwnd, m.message, m.wParam, m.lParam);
  return true;
}

int ProcessPeer::Run(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const unsigned long before = handled_;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    RunPosted();
    client_->Serve();
    if (handled_ != before) return 1;
    if (ended_) return -1;
    const auto now = Clock::now();
    if (timeoutMs >= 0 && now >= deadline) return 0;
    // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning on zero. A negative timeout
    // waits in rounds of a second until a message is handled or the session ends.
    const auto wait =
        timeoutMs < 0 ? std::chrono::milliseconds(1000) : std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    client_->WaitReadable(wait);
  }
}

}  // namespace win::bridge
