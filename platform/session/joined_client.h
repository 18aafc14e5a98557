// The joined side of a session: a process without a screen of its own
// connects to the host's socket. Questions about windows of the session go
// to the host; messages for windows of other processes travel there and
// back (a send waits for the answer, and while it waits, messages for this
// process's own windows are still handled, so nested sends complete); the
// windows this process creates get handles from the host, which lists them
// and forwards their messages here.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/session/connection.h"
#include "platform/session/message_reply.h"
#include "platform/session/received_message.h"
#include "platform/session/reply_book.h"
#include "platform/session/reply_wait.h"
#include "platform/session/session_link.h"

namespace win::bridge {

// The windows of this process, whose messages the host forwards here: the
// window layer's, or the session library's own.
class LocalWindows {
 public:
  virtual ~LocalWindows() = default;
  virtual bool Owns(HWND hwnd) const = 0;
  // Runs the window's procedure.
  virtual LRESULT Call(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The host closed the session.
  virtual void SessionEnded() = 0;
};

class JoinedClient : public SessionLink, private FrameService {
 public:
  // nullptr with a one-line reason when the session cannot be reached.
  // Messages for this process's windows go to windows, which must outlive
  // the client.
  static std::unique_ptr<JoinedClient> Join(const std::string& name, LocalWindows& windows, std::string& error,
                                            std::chrono::milliseconds replyBound = kDefaultReplyBound);

  const std::string& Name() const override { return name_; }
  int WaitDescriptor() const override { return connection_->Descriptor(); }
  void Serve() override;
  // Waits until something arrived, at most timeout; false on timeout.
  bool WaitReadable(std::chrono::milliseconds timeout) const { return connection_->WaitReadable(timeout); }

  bool Joined() const override { return true; }
  HWND FindWindow(const char* className, const char* title) override;
  std::vector<SessionWindowInfo> TopLevelWindows() override;
  std::optional<SessionWindowInfo> WindowInfo(HWND hwnd) override;
  LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  HWND AddWindow(const std::string& className, const std::string& title) override;
  void RemoveWindow(HWND hwnd) override;
  void WindowTextChanged(HWND hwnd, const std::string& title) override;

  // A message to a window of another process, or posted (post) there;
  // nullopt when the host did not answer. Messages whose data the table
  // does not know, or posted messages that carry data, are refused here.
  std::optional<MessageOutcome> Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool post);

  // A request and its reply (status first); nullopt when the host did not
  // answer within the bound or went away. Waits without a bound when
  // unbounded (a script that plays for long).
  std::optional<Frame> Request(FrameType type, std::vector<std::uint8_t> payload, bool unbounded = false);
  // The reason the last request failed.
  const std::string& Error() const { return connection_->Error(); }
  // Ends the link to the host.
  void Close() { connection_->Close(); }

 private:
  JoinedClient(std::string name, UniqueFd fd, LocalWindows& windows, std::chrono::milliseconds replyBound);
  // Handles the frames that arrived, up to the reply to awaited.
  void HandleFrames(std::optional<std::uint32_t> awaited = std::nullopt);
  void HandleArrived(const ReplyBook::Key& awaited) override { HandleFrames(awaited.second); }
  void WaitForInput(std::chrono::milliseconds timeout) override;
  void Deliver(const Frame& frame);
  // A reply with status Done, its fields after the status readable.
  std::optional<Frame> DoneRequest(FrameType type, std::vector<std::uint8_t> payload);

  std::string name_;
  LocalWindows& windows_;
  std::unique_ptr<Connection> connection_;
  std::chrono::milliseconds replyBound_;
  ReplyBook replies_;
  ReceivedMessageRunner messages_;
  bool endTold_ = false;
};

}  // namespace win::bridge
