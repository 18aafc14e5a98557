#include "image/bmp_rle.h"

#include <cstring>

namespace kavora {
namespace {

// Escape codes: a zero count followed by one of these.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfPicture = 1;
constexpr std::uint8_t kDelta = 2;

class RleDecoder {
 public:
  RleDecoder(const std::uint8_t* stream, std::size_t size, int bits, const BmpPalette& palette, const PixelCursor& to)
      : stream_(stream), size_(size), bits_(bits), palette_(palette), to_(to) {}

  bool Decode() {
    FillWithEntryZero();
    while (at_ + 2 <= size_) {
      const std::uint8_t count = stream_[at_];
      const std::uint8_t code = stream_[at_ + 1];
      at_ += 2;
      if (count != 0) {
        if (!Repeat(count, code)) return false;
      } else if (code == kEndOfPicture) {
        return true;
      } else if (!Escape(code)) {
        return false;
      }
    }
    // A stream cut before its end code is whole only if nothing was left.
    return y_ >= to_.height || (y_ == to_.height - 1 && x_ == to_.width);
  }

 private:
  bool RunFits(int count) const { return y_ < to_.height && x_ + count <= to_.width; }

  // count pixels of one byte: the index itself at 8 bits, its two nibbles
  // in turn at 4.
  bool Repeat(int count, std::uint8_t value) {
    if (!RunFits(count)) return false;
    for (int i = 0; i < count; ++i) Put(bits_ == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
    return true;
  }

  bool Escape(std::uint8_t code) {
    if (code == kEndOfLine) {
      if (y_ >= to_.height) return false;
      x_ = 0;
      ++y_;
      return true;
    }
    if (code == kDelta) return Delta();
    return Literal(code);
  }

  bool Delta() {
    if (at_ + 2 > size_) return false;
    const int dx = stream_[at_];
    const int dy = stream_[at_ + 1];
    at_ += 2;
    if (x_ + dx > to_.width || y_ + dy > to_.height) return false;
    x_ += dx;
    y_ += dy;
    return true;
  }

  // count indices as they stand, padded to a whole number of 16-bit words.
  bool Literal(int count) {
    const auto indices = static_cast<std::size_t>(count);
    const std::size_t bytes = bits_ == 8 ? indices : (indices + 1) / 2;
    if (at_ + bytes > size_ || !RunFits(count)) return false;
    for (std::size_t i = 0; i < indices; ++i) {
      const std::uint8_t byte = stream_[at_ + (bits_ == 8 ? i : i / 2)];
      Put(bits_ == 8 ? byte : (i % 2 == 0 ? byte >> 4 : byte & 0x0F));
    }
    at_ += bytes + (bytes & 1);
    return true;
  }

  void Put(int index) {
    std::uint8_t* pixel = to_.pixels + static_cast<std::size_t>(y_) * to_.stride + 3 * static_cast<std::size_t>(x_);
    if (index < palette_.count) {
      std::memcpy(pixel, palette_.entries + 4 * index, 3);
    } else {
      std::memset(pixel, 0, 3);
    }
    ++x_;
  }

  void FillWithEntryZero() {
    if (palette_.count == 0) return;  // a new image is black already
    for (int row = 0; row < to_.height; ++row) {
      std::uint8_t* pixel = to_.pixels + static_cast<std::size_t>(row) * to_.stride;
      for (int x = 0; x < to_.width; ++x, pixel += 3) std::memcpy(pixel, palette_.entries, 3);
    }
  }

  const std::uint8_t* stream_;
  std::size_t size_;
  int bits_;
  const BmpPalette& palette_;
  const PixelCursor& to_;
  std::size_t at_ = 0;
  int x_ = 0;
  int y_ = 0;  // stored row, 0 the bottom one
};

}  // namespace

bool DecodeBmpRle(const std::uint8_t* stream, std::size_t size, int bitsPerPixel, const BmpPalette& palette,
                  const PixelCursor& to) {
  return RleDecoder(stream, size, bitsPerPixel, palette, to).Decode();
}

}  // namespace kavora
