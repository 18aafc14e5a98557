// Fuzz target for the session socket's frame decoding: the input's first
// byte chooses how the rest arrives (in pieces of 1 to 256 bytes), the
// frame reader cuts it into frames, and each frame's payload is read as
// the host and the joined programs read it. A frame that comes out encodes
// back to the very bytes it came from, and fields that read whole write
// back to the same payload.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/session/frame_codec.h"
#include "platform/session/message_data.h"
#include "platform/session/wire_message.h"
#include "tests/fuzz/fuzz_rules.h"

namespace {

using namespace win::bridge;

// Limits the payloads the frame reader accepts, and also serves as the length limit for the
// longest string and byte reads below.
constexpr std::size_t kMaxPayload = 4096;

void Require(bool condition, const char* what) { fuzz::Require(condition, "frame decoding", what); }

// Reads the fields of a frame and writes them in the same order. The comparison counts only if the
// reader finished the payload, so truncated fields or trailing bytes are no broken rule.
void CheckStrings(const Frame& frame) {
  PayloadReader in(frame.payload);
  PayloadWriter out;
  switch (frame.type) {
    case FrameType::FindWindow: {
      const auto className = in.OptionalString();
      const auto title = in.OptionalString();
      // An absent string goes back as a null pointer and not as empty text, so its absence must
      // survive the round trip too.
      out.OptionalString(className ? className->c_str() : nullptr).OptionalString(title ? title->c_str() : nullptr);
      break;
    }
    case FrameType::AddWindow: {
      const std::string className = in.String(256);
      out.String(className).String(in.String());
      break;
    }
    case FrameType::SetWindowText: {
      const std::uint32_t hwnd = in.U32();
      out.U32(hwnd).String(in.String());
      break;
    }
    case FrameType::Play: {
      const std::string text = in.String(kMaxPayload);
      out.String(text).String(in.String(256));
      break;
    }
    default: return;
  }
  if (in.Finished()) Require(out.Take() == frame.payload, "fields write back to the same payload");
}

// Send, Post and Deliver share one payload layout. A payload that does not decode is an acceptable
// outcome and ends the check.
void CheckMessage(const Frame& frame) {
  if (frame.type != FrameType::Send && frame.type != FrameType::Post && frame.type != FrameType::Deliver) return;
  const auto message = DecodeMessage(frame.payload);
  if (!message) return;
  // A message that has both attached data and a nonzero lParam is left out of the comparison.
  if (message->data.empty() || message->lParam == 0) {
    Require(EncodeMessage(*message) == frame.payload, "a message writes back to the same payload");
  }
  ReceivedMessageData received;
  if (received.Accept(message->message, message->wParam, message->lParam, message->data)) {
    const auto carried = CarriedData(message->message, message->wParam);
    Require(carried.has_value(), "an accepted message is in the table");
    if (*carried == MessageData::Text) {
      // The pointer leads into the copy held by received, which must therefore outlive this read.
      const char* text = reinterpret_cast<const char*>(received.LParam());
      Require(std::strlen(text) < kMaxStringSize, "a text lParam ends inside its copy");
    }
  }
}

// Reads the same payload under two layouts, a counted list and plain bytes. The values are
// dropped; the point is that no read may go outside the payload.
void CheckReplies(const Frame& frame) {
  if (frame.type != FrameType::Reply) return;
  PayloadReader in(frame.payload);
  in.U8();
  const std::uint32_t count = in.U32();
  // The count comes straight from the input and may be huge, so the loop also depends on Ok() to
  // stop once the payload runs out.
  for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
    in.U32();
    in.String();
    in.String();
    in.U32();
  }
  PayloadReader bytes(frame.payload);
  bytes.U8();
  bytes.Bytes(kMaxPayload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Byte 0 gives pieces of 1 and byte 255 pieces of 256, so frames arrive both split and several
  // at once.
  const std::size_t piece = std::size_t{data[0]} + 1;
  const std::vector<std::uint8_t> stream(data + 1, data + size);
  FrameReader reader(kMaxPayload);
  // Offset in the stream just past the last frame returned. With pieces of 3 and a first frame of
  // 10 bytes, the frame can appear only once fed is 12, and consumed then becomes 10.
  std::size_t consumed = 0;
  for (std::size_t fed = 0; fed < stream.size() && !reader.Failed();) {
    const std::size_t n = std::min(piece, stream.size() - fed);
    reader.Append(stream.data() + fed, n);
    fed += n;
    // One piece may complete several frames, so the reader is drained before more is appended.
    while (auto frame = reader.Next()) {
      Require(frame->payload.size() <= kMaxPayload, "a payload within the limit");
      const std::vector<std::uint8_t> bytes = EncodeFrame(*frame);
      // Must precede the memcmp: fed never exceeds the stream's size, so this also keeps the
      // comparison inside the stream.
      Require(consumed + bytes.size() <= fed, "a frame only of bytes that arrived");
      Require(std::memcmp(bytes.data(), stream.data() + consumed, bytes.size()) == 0, "a frame encodes back");
      consumed += bytes.size();
      CheckStrings(*frame);
      CheckMessage(*frame);
      CheckReplies(*frame);
    }
  }
  return 0;
}
