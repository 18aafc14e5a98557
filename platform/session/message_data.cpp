/*
 * Turns a message's lParam into bytes for another process and back into a pointer there. The
 * sender calls CopyMessageData, and the receiver's ReceivedMessageData::Accept rebuilds the data
 * in its own members. For a ReturnedBuffer, ReturnedBytes then packs what the receiver wrote and
 * CopyBackMessageData puts it into the sender's buffer. Each of these steps but ReturnedBytes
 * looks the message up in one table per process, so both sides must have registered the same kind
 * for it.
 */
#include "platform/session/message_data.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/session/frame_codec.h"
#include "platform/session/messages.h"

namespace win::bridge {
namespace {

// A buffer or an optional text on the wire: 1 and its bytes, or 0 alone
// for a null pointer.
constexpr std::uint8_t kBufferPresent = 1;
constexpr std::uint8_t kBufferAbsent = 0;

// Low byte first whatever the machine's own order: 0x1234 goes out as 34 12.
void PutWords(std::vector<std::uint8_t>& out, std::initializer_list<std::uint16_t> words) {
  for (const std::uint16_t u : words) {
    out.push_back(static_cast<std::uint8_t>(u));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
}

// The reverse of PutWords. i counts words, not bytes, so i = 1 reads bytes 2 and 3; the caller has
// checked the size.
std::uint16_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t i) {
  return static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
}

// The length comes from the attachment alone. Without one, or above the limit, the single absent
// byte is sent, so the message still crosses but arrives with lParam 0. A 3-byte buffer becomes 4
// bytes.
std::vector<std::uint8_t> BufferBytes(LPARAM lParam) {
  const auto attached = AttachedBuffer(lParam);
  if (!attached || attached->size > kMaxMessageBuffer) return {kBufferAbsent};
  const auto* p = static_cast<const std::uint8_t*>(attached->data);
  std::vector<std::uint8_t> out;
  out.reserve(attached->size + 1);
  out.push_back(kBufferPresent);
  out.insert(out.end(), p, p + attached->size);
  return out;
}

bool IsBuffer(MessageData kind) { return kind == MessageData::Buffer || kind == MessageData::ReturnedBuffer; }

// What crosses: per message, the data for every wParam and for some.
struct CrossingRule {
  // Empty when only certain wParams were registered; the others are then refused.
  std::optional<MessageData> anyWParam;
  std::map<WPARAM, MessageData> byWParam;
};

// Built on the first call, so a registration made during static initialization already finds the
// built-in rows.
std::map<UINT, CrossingRule>& CrossingTable() {
  static std::map<UINT, CrossingRule> table = {
      {WM_NULL, {MessageData::Value, {}}},    {WM_DESTROY, {MessageData::Value, {}}},
      {WM_CLOSE, {MessageData::Value, {}}},   {WM_QUIT, {MessageData::Value, {}}},
      {WM_COMMAND, {MessageData::Value, {}}}, {WM_SETTEXT, {MessageData::Text, {}}},
  };
  return table;
}

// Registering the same data twice succeeds, while different data fails and leaves the first entry
// as it was.
bool Settle(std::optional<MessageData>& slot, MessageData data) {
  if (slot && *slot != data) return false;
  slot = data;
  return true;
}

}  // namespace

bool RegisterCrossingMessage(UINT message, MessageData data) {
  return Settle(CrossingTable()[message].anyWParam, data);
}

bool RegisterCrossingMessage(UINT message, WPARAM wParam, MessageData data) {
  auto& byWParam = CrossingTable()[message].byWParam;
  // emplace keeps an existing entry, so a conflicting registration changes nothing and returns
  // false.
  const auto [found, added] = byWParam.emplace(wParam, data);
  return added || found->second == data;
}

std::optional<MessageData> CarriedData(UINT message, WPARAM wParam) {
  const auto& table = CrossingTable();
  const auto rule = table.find(message);
  if (rule == table.end()) return std::nullopt;
  // The exact wParam wins. With Value for the message and Text for wParam 5, 5 gives Text and 6
  // gives Value.
  if (const auto exact = rule->second.byWParam.find(wParam); exact != rule->second.byWParam.end()) {
    return exact->second;
  }
  return rule->second.anyWParam;
}

bool ReturnsData(UINT message, WPARAM wParam) { return CarriedData(message, wParam) == MessageData::ReturnedBuffer; }

std::optional<std::vector<std::uint8_t>> CopyMessageData(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto kind = CarriedData(message, wParam);
  if (!kind) return std::nullopt;
  // An empty vector means there is nothing to add, unlike nullopt, which refuses the message. The
  // number itself reaches Accept separately as wireLParam.
  if (*kind == MessageData::Value) return std::vector<std::uint8_t>();
  if (IsBuffer(*kind)) return lParam == 0 ? std::vector<std::uint8_t>{kBufferAbsent} : BufferBytes(lParam);
  if (*kind == MessageData::OptionalText) {
    if (lParam == 0) return std::vector<std::uint8_t>{kBufferAbsent};
    // Borrows the Text path through the table's WM_SETTEXT row, then puts the marker in front:
    // "ab" becomes 01 61 62. A text that is too long stays nullopt.
    auto text = CopyMessageData(WM_SETTEXT, 0, lParam);
    if (text) text->insert(text->begin(), kBufferPresent);
    return text;
  }
  // The kinds left all need something to point to, so null is refused here rather than read.
  if (lParam == 0) return std::nullopt;
  const auto* p = reinterpret_cast<const std::uint8_t*>(lParam);
  std::vector<std::uint8_t> out;
  switch (*kind) {
    case MessageData::Text: {
      // The search stops at the limit, so a string with no terminator within it yields exactly
      // kMaxStringSize and is refused. The terminator is not sent.
      const std::size_t size = strnlen(reinterpret_cast<const char*>(p), kMaxStringSize);
      if (size >= kMaxStringSize) return std::nullopt;
      return std::vector<std::uint8_t>(p, p + size);
    }
    case MessageData::ShortRect: {
      const auto* rect = reinterpret_cast<const ShortRect*>(lParam);
      PutWords(out, {static_cast<std::uint16_t>(rect->left), static_cast<std::uint16_t>(rect->top),
                     static_cast<std::uint16_t>(rect->right), static_cast<std::uint16_t>(rect->bottom)});
      return out;
    }
    case MessageData::WordPair: {
      const auto* words = reinterpret_cast<const std::uint16_t*>(lParam);
      PutWords(out, {words[0], words[1]});
      return out;
    }
    default: return std::nullopt;
  }
}

bool CopyBackMessageData(UINT message, WPARAM wParam, LPARAM lParam, const std::vector<std::uint8_t>& bytes) {
  if (!ReturnsData(message, wParam)) return false;
  const auto attached = AttachedBuffer(lParam);
  // Tested before the attachment, because a sender whose buffer was null or not attached gets this
  // same single byte back.
  if (bytes.size() == 1 && bytes[0] == kBufferAbsent) return true;  // nothing crossed, nothing comes back
  // The size must match exactly, since the copy below writes attached->size bytes: a 100-byte
  // buffer needs a reply of 101.
  if (!attached || bytes.empty() || bytes[0] != kBufferPresent || bytes.size() - 1 != attached->size) return false;
  std::memcpy(attached->data, bytes.data() + 1, attached->size);
  return true;
}

// Except for Value and null, lParam_ points into this object's own members, so the object must
// stay alive and in place while the message is handled.
bool ReceivedMessageData::Accept(UINT message, WPARAM wParam, LPARAM wireLParam,
                                 const std::vector<std::uint8_t>& bytes) {
  const auto kind = CarriedData(message, wParam);
  if (!kind) return false;
  switch (*kind) {
    case MessageData::Value:
      if (!bytes.empty()) return false;
      lParam_ = wireLParam;
      return true;
    case MessageData::Text:
      // std::find, since an empty copy has no data pointer for memchr.
      if (bytes.size() >= kMaxStringSize || std::find(bytes.begin(), bytes.end(), 0) != bytes.end()) return false;
      // A zero inside the bytes was refused above because it would cut the text short; c_str
      // supplies the terminator that did not travel.
      text_.assign(bytes.begin(), bytes.end());
      lParam_ = reinterpret_cast<LPARAM>(text_.c_str());
      return true;
    case MessageData::OptionalText:
      if (bytes.size() == 1 && bytes[0] == kBufferAbsent) {
        lParam_ = 0;
        return true;
      }
      return !bytes.empty() && bytes[0] == kBufferPresent &&
             Accept(WM_SETTEXT, 0, 0, std::vector<std::uint8_t>(bytes.begin() + 1, bytes.end()));
    case MessageData::ShortRect:
      if (bytes.size() != 8) return false;
      // The casts bring the sign back: -1 crossed as 0xFFFF and becomes -1 again.
      rect_ = {static_cast<std::int16_t>(WordAt(bytes, 0)), static_cast<std::int16_t>(WordAt(bytes, 1)),
               static_cast<std::int16_t>(WordAt(bytes, 2)), static_cast<std::int16_t>(WordAt(bytes, 3))};
      lParam_ = reinterpret_cast<LPARAM>(&rect_);
      return true;
    case MessageData::WordPair:
      if (bytes.size() != 4) return false;
      words_[0] = WordAt(bytes, 0);
      words_[1] = WordAt(bytes, 1);
      lParam_ = reinterpret_cast<LPARAM>(words_);
      return true;
    case MessageData::Buffer:
    case MessageData::ReturnedBuffer:
      if (bytes.size() == 1 && bytes[0] == kBufferAbsent) {
        lParam_ = 0;
        return true;
      }
      // The test for empty must come first, or size() - 1 would wrap around to a huge number.
      if (bytes.empty() || bytes[0] != kBufferPresent || bytes.size() - 1 > kMaxMessageBuffer) return false;
      buffer_.assign(bytes.begin() + 1, bytes.end());
      buffer_.push_back(0);
      hasBuffer_ = true;
      lParam_ = reinterpret_cast<LPARAM>(buffer_.data());
      return true;
  }
  return false;
}

// Points straight into buffer_, so what the receiver writes there is what ReturnedBytes sends. The
// size leaves out the extra byte at the end.
std::optional<MessageBuffer> ReceivedMessageData::Buffer() {
  if (!hasBuffer_) return std::nullopt;
  return MessageBuffer{buffer_.data(), buffer_.size() - 1};
}

// Sends as many bytes as arrived, which is the length CopyBackMessageData insists on.
std::vector<std::uint8_t> ReceivedMessageData::ReturnedBytes() const {
  if (!hasBuffer_) return {kBufferAbsent};
  std::vector<std::uint8_t> out;
  out.reserve(buffer_.size());
  out.push_back(kBufferPresent);
  out.insert(out.end(), buffer_.begin(), buffer_.end() - 1);
  return out;
}

}  // namespace win::bridge
