#include "app/jpeg_frame_check.h"

#include <cerrno>
#include <cstdint>

#include "image/image_block.h"
#include "platform/kernel/files.h"

namespace kavora {
namespace {

constexpr int kMarkerStart = 0xFF;
constexpr int kStartOfImage = 0xD8;
constexpr int kEndOfImage = 0xD9;
constexpr int kStartOfScan = 0xDA;

// Markers that stand alone, without a length: the restart markers and TEM.
bool StandsAlone(int code) { return (code >= 0xD0 && code <= 0xD7) || code == 0x01; }

// The frame headers: C0 to CF except DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(int code) { return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC; }

// Bytes of an open file through a small buffer, with skipping.
class ByteReader {
 public:
  explicit ByteReader(win::HFILE file) : file_(file) {}
  ~ByteReader() { win::_lclose(file_); }
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;

  // The next byte, or -1 at the end of the file.
  int Next() {
    if (at_ == size_) {
      const long read = win::_lread(file_, buffer_, sizeof buffer_);
      if (read <= 0) return -1;
      size_ = static_cast<std::size_t>(read);
      at_ = 0;
    }
    return buffer_[at_++];
  }
  // A big-endian 16-bit value, or -1.
  int Next16() {
    const int high = Next();
    const int low = Next();
    return high < 0 || low < 0 ? -1 : high << 8 | low;
  }
  bool Skip(long count) {
    const long buffered = static_cast<long>(size_ - at_);
    if (count <= buffered) {
      at_ += static_cast<std::size_t>(count);
      return true;
    }
    at_ = size_;
    return win::_llseek(file_, count - buffered, win::FILE_CURRENT) >= 0;
  }

 private:
  win::HFILE file_;
  std::uint8_t buffer_[4096];
  std::size_t size_ = 0;
  std::size_t at_ = 0;
};

// The code of the next marker, as a decoder finds it: stray bytes and fill
// bytes before it are passed over. -1 at the end of the file.
int NextMarker(ByteReader& in) {
  for (;;) {
    int byte = in.Next();
    while (byte >= 0 && byte != kMarkerStart) byte = in.Next();
    while (byte == kMarkerStart) byte = in.Next();
    if (byte != 0) return byte;  // 0 after FF is a stuffed data byte
  }
}

// The frame header's size against the limits.
std::optional<OpenFailure> CheckFrame(ByteReader& in) {
  const int length = in.Next16();
  const int precision = in.Next();
  const int height = in.Next16();
  const int width = in.Next16();
  if (length < 8 || precision < 0 || height < 1 || width < 1) return OpenFailure::kDamaged;
  if (width > kMaxImageWidth || height > kMaxImageHeight) return OpenFailure::kTooLarge;
  return std::nullopt;
}

}  // namespace

std::optional<OpenFailure> CheckJpegFrame(const std::string& name) {
  const win::HFILE file = win::OpenRegularFileToRead(name.c_str());
  if (file == win::HFILE_ERROR) return SystemOpenFailure(errno);
  ByteReader in(file);
  if (in.Next() != kMarkerStart || in.Next() != kStartOfImage) return OpenFailure::kNotReadable;
  for (;;) {
    const int code = NextMarker(in);
    if (code < 0 || code == kStartOfImage || code == kEndOfImage || code == kStartOfScan) {
      return OpenFailure::kDamaged;
    }
    if (IsFrameHeader(code)) return CheckFrame(in);
    if (StandsAlone(code)) continue;
    const int length = in.Next16();
    if (length < 2 || !in.Skip(length - 2)) return OpenFailure::kDamaged;
  }
}

}  // namespace kavora
