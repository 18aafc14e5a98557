// Which messages may cross between the processes of a session, and what
// their lParam carries. A message whose lParam points to data (a file
// name, a rectangle) travels with a copy of that data; the receiver gets a
// pointer to its own copy, valid while it handles the message. Messages not
// in the table are refused in both directions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace win::bridge {

// The rectangle of the capture service: four signed 16-bit values.
struct ShortRect {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
};

enum class MessageData {
  Value,      // lParam is a plain number and crosses as it is
  Text,       // lParam points to a zero-terminated string (at most 4095 bytes)
  ShortRect,  // lParam points to a ShortRect
};

// What lParam carries for this message and wParam; nullopt: refused.
std::optional<MessageData> CarriedData(UINT message, WPARAM wParam);

// The bytes that represent lParam on the wire (empty for Value); nullopt
// when the message is refused or its data is unreadable (null pointer).
std::optional<std::vector<std::uint8_t>> CopyMessageData(UINT message, WPARAM wParam, LPARAM lParam);

// The receiver's copy: holds the data and gives the lParam to pass on.
class ReceivedMessageData {
 public:
  // false when the message is refused or the bytes do not fit its data.
  bool Accept(UINT message, WPARAM wParam, LPARAM wireLParam, const std::vector<std::uint8_t>& bytes);
  LPARAM LParam() const { return lParam_; }

 private:
  std::string text_;
  ShortRect rect_;
  LPARAM lParam_ = 0;
};

}  // namespace win::bridge
