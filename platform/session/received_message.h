// Running a message that arrived from another process of the session on a
// window of this one, the one routine of both sides: the copy of its data
// is taken apart, a buffer that came with it is attached while it runs, and
// the reply carries the result and, for a returned buffer, the bytes back.
//
// Messages nest: while a send waits for its answer, the messages that
// arrive meanwhile run, and their handlers may send again. The nesting is
// bounded, far beyond what the protocols of a session need and far within
// what the stack holds; a message that would nest deeper is answered 0 at
// once, without running.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/types.h"
#include "platform/session/wire_message.h"

namespace win::bridge {

constexpr int kMaxNestedMessages = 32;

using MessageProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

class ReceivedMessageRunner {
 public:
  explicit ReceivedMessageRunner(std::function<void(const std::string&)> log) : log_(std::move(log)) {}

  // What follows the status Done in the reply; nullopt when the message is
  // not in the table or its data does not fit it (the reply is Refused).
  std::optional<std::vector<std::uint8_t>> Run(const WireMessage& message, const MessageProcedure& call);

 private:
  std::function<void(const std::string&)> log_;
  int depth_ = 0;      // messages running now, one inside the other
  bool told_ = false;  // the log has heard of a message beyond the bound
};

}  // namespace win::bridge
