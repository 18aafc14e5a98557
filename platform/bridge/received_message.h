// Running a message that arrived from another process of the session on a
// window of this one, the one routine of both sides: the copy of its data
// is taken apart, a buffer that came with it is attached while it runs, and
// the reply carries the result and, for a returned buffer, the bytes back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/bridge/wire_message.h"
#include "platform/types.h"

namespace win::bridge {

using MessageProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// What follows the status Done in the reply; nullopt when the message is
// not in the table or its data does not fit it (the reply is Refused).
std::optional<std::vector<std::uint8_t>> RunReceivedMessage(const WireMessage& message, const MessageProcedure& call);

}  // namespace win::bridge
