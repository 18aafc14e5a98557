/*
 * Settles which window messages may pass between processes, and turns what their lParam points at
 * into bytes and back. A pointer means nothing in another process, so CopyMessageData copies the
 * data out, and Accept checks the bytes, keeps them and offers an lParam that points at its own
 * copy. Both ask CarriedData first, so a new message has to be listed there.
 */
#include "platform/bridge/message_data.h"

#include <algorithm>
#include <cstring>

#include "platform/bridge/frame_codec.h"
#include "platform/user/messages.h"

namespace win::bridge {
namespace {

constexpr UINT kCaptureService = WM_USER + 100;
constexpr UINT kSharedMemoryFirst = WM_USER + 101;
constexpr UINT kSharedMemoryLast = WM_USER + 120;
constexpr UINT kGammaForward = WM_USER + 130;

}  // namespace

std::optional<MessageData> CarriedData(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_NULL:
    case WM_DESTROY:
    case WM_CLOSE:
    case WM_QUIT:
    case WM_COMMAND:
    case kGammaForward: return MessageData::Value;
    case WM_SETTEXT: return MessageData::Text;
    case kCaptureService: return wParam == 0 ? MessageData::Text : MessageData::ShortRect;
    default: break;
  }
  if (message >= kSharedMemoryFirst && message <= kSharedMemoryLast) return MessageData::Value;
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> CopyMessageData(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto kind = CarriedData(message, wParam);
  if (!kind) return std::nullopt;
  if (*kind == MessageData::Value) return std::vector<std::uint8_t>();
  if (lParam == 0) return std::nullopt;
  const auto* p = reinterpret_cast<const std::uint8_t*>(lParam);
  if (*kind == MessageData::Text) {
    // The read is bounded, so text with no terminator within kMaxStringSize bytes is refused. The
    // longest that passes is one byte less, the limit Accept holds too.
    const std::size_t size = strnlen(reinterpret_cast<const char*>(p), kMaxStringSize);
    if (size >= kMaxStringSize) return std::nullopt;
    return std::vector<std::uint8_t>(p, p + size);
  }
  const auto* rect = reinterpret_cast<const ShortRect*>(lParam);
  std::vector<std::uint8_t> out;
  for (const std::int16_t v : {rect->left, rect->top, rect->right, rect->bottom}) {
    // Sent low byte first: -2 is 0xFFFE and goes out as FE FF, which Accept joins to 65534 and
    // casts back to -2.
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<std::uint8_t>(u));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  return out;
}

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
      text_.assign(bytes.begin(), bytes.end());
      // Points into this object, so it holds only while the object lives and accepts nothing else.
      lParam_ = reinterpret_cast<LPARAM>(text_.c_str());
      return true;
    case MessageData::ShortRect: {
      if (bytes.size() != 8) return false;
      std::int16_t v[4];
      for (int i = 0; i < 4; ++i) v[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
      rect_ = {v[0], v[1], v[2], v[3]};
      lParam_ = reinterpret_cast<LPARAM>(&rect_);
      return true;
    }
  }
  return false;
}

}  // namespace win::bridge
