// The session library's own peer of a session, for a process without the
// editor's window layer: its link to the host, and the top-level windows
// it owns, each a class name, a title and a procedure that runs in this
// process. Messages to them come from the host (sends of other processes,
// and posts, which the host turns into sends) or from this process (a
// send calls the procedure, a post waits in the process's own queue), and
// are handled while the process waits in Run or for the reply to a send.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/session/joined_client.h"
#include "platform/session/shared_segments.h"

namespace win::bridge {

class ProcessPeer : public LocalWindows {
 public:
  using Procedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

  // nullptr with a one-line reason when the session cannot be reached.
  static std::unique_ptr<ProcessPeer> Join(const std::string& name, std::string& error);
  ~ProcessPeer() override;
  ProcessPeer(const ProcessPeer&) = delete;
  ProcessPeer& operator=(const ProcessPeer&) = delete;

  const std::string& Name() const { return client_->Name(); }
  JoinedClient& Client() { return *client_; }
  // Whether the host is still there.
  bool Connected() const { return !ended_; }
  // Whether a procedure of this process's windows is running now.
  bool Calling() const { return calls_ > 0; }
  // Destroys the windows and closes the link to the host, for a peer that
  // cannot be deleted yet (its procedure is running).
  void Leave();

  // A new top-level window of the session whose procedure runs here; 0 with
  // a reason when the session refuses it.
  HWND CreateWindow(const std::string& className, const std::string& title, Procedure procedure, std::string& error);
  // Sends WM_DESTROY to the window's procedure and takes it out of the
  // session; false when the window is not one of this process.
  bool DestroyWindow(HWND hwnd);

  // A message to any window of the session; nullopt when the host did not
  // answer. A window of this process is reached without the host.
  std::optional<MessageOutcome> Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool post);

  // Handles messages for this process's windows, waiting at most timeoutMs
  // (negative: without end) for the first: 1 when one was handled, 0 when
  // the time passed, -1 when the session ended.
  int Run(int timeoutMs);

  // The session's shared object of tag (platform/session/shared_segments.h).
  void* SharedSegment(const std::string& tag, std::size_t size) { return segments_.Map(Name(), tag, size); }

  bool Owns(HWND hwnd) const override { return windows_.contains(hwnd); }
  LRESULT Call(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void SessionEnded() override { ended_ = true; }

 private:
  struct Posted {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  ProcessPeer() = default;
  void DestroyWindows();
  // Runs the posted messages waiting; whether there were any.
  bool RunPosted();

  std::unique_ptr<JoinedClient> client_;
  std::map<HWND, Procedure> windows_;
  std::deque<Posted> posted_;
  SharedSegments segments_;
  unsigned long handled_ = 0;  // messages run by procedures of this process
  int calls_ = 0;              // procedures running now, one inside the other
  bool ended_ = false;
};

}  // namespace win::bridge
