/*
 * Turns frames and their payload fields into bytes and back. FrameReader gathers raw socket bytes
 * in Append() and cuts whole frames out in Next(), with start_ marking where the untaken bytes
 * begin. PayloadWriter and PayloadReader must handle the same fields in the same order, because
 * the payload carries no field names or types. Errors in both readers are permanent: once one is
 * recorded, nothing further is decoded.
 */
#include "platform/session/frame_codec.h"

namespace win::bridge {
namespace {

// Written byte by byte, so the order does not depend on the machine: 0x1234 becomes 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* p) {
  // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would be
  // shifted into the sign bit.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t GetU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Length that marks an absent string, as distinct from an empty one, whose length is 0.
constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;
// The most room a reader keeps when it is empty.
constexpr std::size_t kKeptCapacity = 256 * 1024;

}  // namespace

std::vector<std::uint8_t> ReplyPayload(ReplyStatus status, const std::vector<std::uint8_t>& rest) {
  std::vector<std::uint8_t> out;
  out.reserve(1 + rest.size());
  out.push_back(static_cast<std::uint8_t>(status));
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

std::vector<std::uint8_t> EncodeFrame(const Frame& frame) {
  std::vector<std::uint8_t> out;
  out.reserve(kFrameHeaderSize + frame.payload.size());
  PutU16(out, static_cast<std::uint16_t>(frame.type));
  // The zero word of the header; FrameReader::Next() rejects a frame in which it is not zero.
  PutU16(out, 0);
  PutU32(out, static_cast<std::uint32_t>(frame.payload.size()));
  PutU32(out, frame.sequence);
  out.insert(out.end(), frame.payload.begin(), frame.payload.end());
  return out;
}

void FrameReader::Append(const std::uint8_t* data, std::size_t size) {
  if (Failed()) return;
  // What was taken goes first, so that a stream that never quite empties
  // the reader does not grow it.
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
  start_ = 0;
  buffer_.insert(buffer_.end(), data, data + size);
}

std::optional<Frame> FrameReader::Next() {
  // An incomplete header is no error; the bytes stay until more arrive.
  if (Failed() || buffer_.size() - start_ < kFrameHeaderSize) return std::nullopt;
  const std::uint8_t* head = buffer_.data() + start_;
  const std::uint16_t type = GetU16(head);
  const std::uint16_t zero = GetU16(head + 2);
  const std::uint32_t length = GetU32(head + 4);
  if (type == 0 || type > kLastFrameType || zero != 0) {
    error_ = "malformed frame header";
    return std::nullopt;
  }
  // Must come before the reserve below, so that a header alone cannot demand more memory than
  // maxPayload_ allows.
  if (length > maxPayload_) {
    error_ = "frame of " + std::to_string(length) + " bytes is over the limit";
    return std::nullopt;
  }
  // A header announcing 100 bytes needs 112 in the buffer; until then start_ stays put and the
  // header is parsed again on the next call.
  if (buffer_.size() - start_ < kFrameHeaderSize + length) {
    // Room for the whole frame at once, not grown (and copied) by halves.
    buffer_.reserve(start_ + kFrameHeaderSize + length);
    return std::nullopt;
  }
  Frame frame;
  frame.type = static_cast<FrameType>(type);
  frame.sequence = GetU32(head + 8);
  frame.payload.assign(head + kFrameHeaderSize, head + kFrameHeaderSize + length);
  // Only the mark moves here; the bytes are erased by the next Append(), so taking several small
  // frames in a row does not shift the buffer each time.
  start_ += kFrameHeaderSize + length;
  // The room of a large frame is not kept once it has been taken.
  if (start_ == buffer_.size() && buffer_.capacity() > kKeptCapacity) {
    // Assigning a new vector releases the memory, which clear() would keep.
    buffer_ = std::vector<std::uint8_t>();
    start_ = 0;
  }
  return frame;
}

PayloadWriter& PayloadWriter::U8(std::uint8_t v) {
  bytes_.push_back(v);
  return *this;
}

PayloadWriter& PayloadWriter::U32(std::uint32_t v) {
  PutU32(bytes_, v);
  return *this;
}

// Low half first, then high, the order in which PayloadReader::I64() reads them.
PayloadWriter& PayloadWriter::I64(std::int64_t v) {
  const auto u = static_cast<std::uint64_t>(v);
  PutU32(bytes_, static_cast<std::uint32_t>(u));
  PutU32(bytes_, static_cast<std::uint32_t>(u >> 32));
  return *this;
}

PayloadWriter& PayloadWriter::String(const std::string& s) {
  PutU32(bytes_, static_cast<std::uint32_t>(s.size()));
  bytes_.insert(bytes_.end(), s.begin(), s.end());
  return *this;
}

// Null travels as a length with no bytes after it, so the reader can tell it from an empty string.
PayloadWriter& PayloadWriter::OptionalString(const char* s) {
  if (s == nullptr) return U32(kAbsent);
  return String(s);
}

PayloadWriter& PayloadWriter::Bytes(const std::vector<std::uint8_t>& bytes) {
  PutU32(bytes_, static_cast<std::uint32_t>(bytes.size()));
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

// Guards every read. position_ advances only after a successful Take(), so it never passes the end
// and the subtraction cannot wrap.
bool PayloadReader::Take(std::size_t size) {
  if (!ok_ || bytes_.size() - position_ < size) {
    ok_ = false;
    return false;
  }
  return true;
}

std::uint8_t PayloadReader::U8() {
  // A failed read yields 0, which is also a valid value, so only Ok() or Finished() tells them
  // apart.
  if (!Take(1)) return 0;
  return bytes_[position_++];
}

std::uint32_t PayloadReader::U32() {
  if (!Take(4)) return 0;
  const std::uint32_t v = GetU32(bytes_.data() + position_);
  position_ += 4;
  return v;
}

std::uint16_t PayloadReader::Handle() {
  const std::uint32_t v = U32();
  if (v > 0xFFFFu) ok_ = false;
  return ok_ ? static_cast<std::uint16_t>(v) : 0;
}

std::int64_t PayloadReader::I64() {
  // Separate statements fix the order of the two reads; within one expression it would be
  // unspecified.
  const std::uint64_t low = U32();
  const std::uint64_t high = U32();
  return static_cast<std::int64_t>(low | high << 32);
}

// An empty optional has two meanings: the string was absent (Ok() stays true) or the read failed
// (Ok() turns false).
std::optional<std::string> PayloadReader::OptionalString(std::size_t limit) {
  const std::uint32_t size = U32();
  if (!ok_ || size == kAbsent) return std::nullopt;
  if (size > limit || !Take(size)) {
    ok_ = false;
    return std::nullopt;
  }
  std::string s(reinterpret_cast<const char*>(bytes_.data() + position_), size);
  position_ += size;
  if (s.find('\0') != std::string::npos) {
    ok_ = false;
    return std::nullopt;
  }
  return s;
}

std::string PayloadReader::String(std::size_t limit) {
  const std::size_t before = position_;
  auto s = OptionalString(limit);
  // Here an absent string is an error, since the field is required; the position goes back to
  // before its length.
  if (!s && ok_) {
    position_ = before;
    ok_ = false;
  }
  return s.value_or(std::string());
}

std::vector<std::uint8_t> PayloadReader::Bytes(std::size_t limit) {
  const std::uint32_t size = U32();
  // If the length itself could not be read, size is 0 and Take() still fails, because ok_ is
  // already false.
  if (size > limit || !Take(size)) {
    ok_ = false;
    return {};
  }
  std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                                bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + size));
  position_ += size;
  return out;
}

}  // namespace win::bridge
