// A window message as it travels in a Send, Post or Deliver frame: the
// window, the message, both parameters and the copy of lParam's data (when
// there is data, the lParam field is 0 and the receiver points it at its
// copy).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/kernel/types.h"

namespace win::bridge {

struct WireMessage {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> EncodeMessage(const WireMessage& message);
// nullopt when the payload is not exactly one message.
std::optional<WireMessage> DecodeMessage(const std::vector<std::uint8_t>& payload);

}  // namespace win::bridge
