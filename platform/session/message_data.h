// Which messages may cross between the processes of a session, and what
// their lParam carries. A message whose lParam points to data (a file
// name, a rectangle, two words, a buffer) travels with a copy of that data;
// the receiver gets a pointer to its own copy, valid while it handles the
// message. A buffer has no length of its own: it crosses only when its
// sender attached it with its length (platform/user/message_buffer.h), and
// otherwise, as a null pointer, or when it is longer than kMaxMessageBuffer,
// the receiver gets lParam 0. A returned buffer also comes back: the
// receiver's bytes are copied into the sender's buffer when the send ends.
// The table holds the window system's own messages that may cross
// (WM_NULL, WM_DESTROY, WM_CLOSE, WM_QUIT, WM_COMMAND as values, WM_SETTEXT
// with its text); every other message is added by the program or library
// that owns it, in each process that sends or receives it. Messages not in
// the table are refused in both directions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/types.h"
#include "platform/session/attached_buffers.h"

namespace win::bridge {

// The longest buffer that crosses with a message.
constexpr std::size_t kMaxMessageBuffer = 16 * 1024 * 1024;

// The rectangle of the capture service: four signed 16-bit values.
struct ShortRect {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
};

enum class MessageData {
  Value,           // lParam is a plain number and crosses as it is
  Text,            // lParam points to a zero-terminated string (at most 4095 bytes)
  OptionalText,    // a Text or a null pointer, which arrives as null
  ShortRect,       // lParam points to a ShortRect
  WordPair,        // lParam points to two 16-bit words
  Buffer,          // lParam points to an attached buffer, read by the receiver
  ReturnedBuffer,  // an attached buffer that the receiver fills
};

// Adds message to the table: its lParam carries data whatever wParam is,
// or, with a wParam given, for that wParam only (which goes before the
// first). false when the message is there already with other data.
bool RegisterCrossingMessage(UINT message, MessageData data);
bool RegisterCrossingMessage(UINT message, WPARAM wParam, MessageData data);

// What lParam carries for this message and wParam; nullopt: refused.
std::optional<MessageData> CarriedData(UINT message, WPARAM wParam);

// The bytes that represent lParam on the wire (empty for Value); nullopt
// when the message is refused or its data is unreadable (null pointer).
std::optional<std::vector<std::uint8_t>> CopyMessageData(UINT message, WPARAM wParam, LPARAM lParam);

// For a returned buffer: copies the receiver's bytes (as ReturnedBytes gave
// them) into the attached buffer at lParam; false when they do not fit it.
bool CopyBackMessageData(UINT message, WPARAM wParam, LPARAM lParam, const std::vector<std::uint8_t>& bytes);

// Whether the reply to this message carries the receiver's bytes back.
bool ReturnsData(UINT message, WPARAM wParam);

// The receiver's copy: holds the data and gives the lParam to pass on.
class ReceivedMessageData {
 public:
  // false when the message is refused or the bytes do not fit its data.
  bool Accept(UINT message, WPARAM wParam, LPARAM wireLParam, const std::vector<std::uint8_t>& bytes);
  LPARAM LParam() const { return lParam_; }
  // The buffer received (for the receiver to attach when it passes the
  // message on); nullopt when none came.
  std::optional<MessageBuffer> Buffer();
  // The bytes of the received buffer for the reply of a returned buffer.
  std::vector<std::uint8_t> ReturnedBytes() const;

 private:
  std::string text_;
  ShortRect rect_;
  std::uint16_t words_[2] = {0, 0};
  std::vector<std::uint8_t> buffer_;  // the bytes and one more, so that even an empty buffer has an address
  bool hasBuffer_ = false;
  LPARAM lParam_ = 0;
};

}  // namespace win::bridge
