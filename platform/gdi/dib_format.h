// A checked description of a DIB's pixel layout, and the row codecs
// between DIB rows and surface pixels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/gdi/dib.h"

namespace win {

struct DibFormat {
  LONG width = 0;
  LONG height = 0;  // rows, always positive
  bool topDown = false;
  WORD bitCount = 24;
  std::size_t stride = 0;
  int paletteSize = 0;
  std::array<std::uint32_t, 256> palette{};  // surface pixels

  // Memory row of scan line s when the data starts at scan line first.
  const BYTE* ScanRow(const void* bits, LONG s, LONG first) const {
    return static_cast<const BYTE*>(bits) + static_cast<std::size_t>(s - first) * stride;
  }
};

// The format of a header for reading (any accepted depth, with its colour
// table) or nullopt when the header is not accepted.
std::optional<DibFormat> ReadableDibFormat(const BITMAPINFO* info);
// The same for writing: 16, 24 or 32 bits only.
std::optional<DibFormat> WritableDibFormat(const BITMAPINFOHEADER& header);

// Decodes count pixels starting at column x of a DIB row.
void DecodeDibRow(const DibFormat& format, const BYTE* row, LONG x, LONG count, std::uint32_t* out);
// Decodes one pixel at column x.
std::uint32_t DecodeDibPixel(const DibFormat& format, const BYTE* row, LONG x);
// Encodes count surface pixels as one DIB row (padding bytes zeroed).
void EncodeDibRow(const DibFormat& format, const std::uint32_t* pixels, LONG count, BYTE* row);

}  // namespace win
