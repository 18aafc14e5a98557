// Frames of the session socket: a fixed 12-byte header (type, a zero word,
// payload length, sequence number; little-endian) and a payload of at most
// a limit chosen by the reader. The payload is built and read field by
// field; every read is bounds-checked, so a short or lying payload makes
// the reader fail instead of reading past what arrived.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win::bridge {

enum class FrameType : std::uint16_t {
  Hello = 1,      // peer -> host: process id -> host process id
  FindWindow,     // class (may be absent), title (may be absent)
  ListWindows,    // -> count, then hwnd, class, title, process each
  WindowInfo,     // hwnd -> class, title, process
  AddWindow,      // class, title -> hwnd
  RemoveWindow,   // hwnd
  SetWindowText,  // hwnd, title
  Send,           // hwnd, message, wParam, lParam, data
  Post,           // hwnd, message, wParam, lParam
  Deliver,        // host -> peer: a message for a peer window (as Send)
  Reply,          // status, result, then what the request asked for
  Screenshot,     // -> PNG bytes
  Play,           // script text -> exit code, message
};
constexpr std::uint16_t kLastFrameType = static_cast<std::uint16_t>(FrameType::Play);

// Reply status.
// NotAnswered: the window's program, another process, did not answer the
// host in time.
enum class ReplyStatus : std::uint8_t { Done = 0, NoSuchWindow = 1, Refused = 2, NotAnswered = 3 };

constexpr std::size_t kFrameHeaderSize = 12;
constexpr std::size_t kMaxStringSize = 4096;

struct Frame {
  FrameType type = FrameType::Hello;
  std::uint32_t sequence = 0;
  std::vector<std::uint8_t> payload;
};

// A reply's payload: the status, then the fields of the answer.
std::vector<std::uint8_t> ReplyPayload(ReplyStatus status, const std::vector<std::uint8_t>& rest = {});

// The bytes of a frame for the socket.
std::vector<std::uint8_t> EncodeFrame(const Frame& frame);

// Collects bytes from the socket and cuts them into frames.
class FrameReader {
 public:
  explicit FrameReader(std::size_t maxPayload) : maxPayload_(maxPayload) {}
  void Append(const std::uint8_t* data, std::size_t size);
  // The next whole frame; nullopt when more bytes are needed or the stream
  // is malformed (then Failed() tells why, and nothing more comes out).
  std::optional<Frame> Next();
  bool Failed() const { return !error_.empty(); }
  // The bytes that arrived and are not yet taken as frames.
  std::size_t Pending() const { return buffer_.size() - start_; }
  // The memory the reader holds for them.
  std::size_t Held() const { return buffer_.capacity(); }
  const std::string& Error() const { return error_; }

 private:
  std::size_t maxPayload_;
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
  std::string error_;
};

class PayloadWriter {
 public:
  PayloadWriter& U8(std::uint8_t v);
  PayloadWriter& U32(std::uint32_t v);
  PayloadWriter& I64(std::int64_t v);
  // Length-prefixed; absent strings have the length 0xFFFFFFFF.
  PayloadWriter& String(const std::string& s);
  PayloadWriter& OptionalString(const char* s);
  PayloadWriter& Bytes(const std::vector<std::uint8_t>& bytes);
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads fields in order; after the first failed read every read fails, so
// a caller may read all fields and test Ok() once.
class PayloadReader {
 public:
  explicit PayloadReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  std::uint8_t U8();
  std::uint32_t U32();
  // A handle, which travels as 32 bits: a value beyond 16 bits fails.
  std::uint16_t Handle();
  std::int64_t I64();
  // A word (WPARAM, LPARAM, LRESULT), which travels as 64 bits; where words
  // are narrower (a 32-bit target) its low bits.
  template <typename Word>
  Word WordField() {
    return static_cast<Word>(I64());
  }
  // Strings longer than limit, or holding a zero byte, fail.
  std::string String(std::size_t limit = kMaxStringSize);
  std::optional<std::string> OptionalString(std::size_t limit = kMaxStringSize);
  std::vector<std::uint8_t> Bytes(std::size_t limit);
  bool Ok() const { return ok_; }
  // Ok and every byte read.
  bool Finished() const { return ok_ && position_ == bytes_.size(); }

 private:
  bool Take(std::size_t size);
  const std::vector<std::uint8_t>& bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace win::bridge
