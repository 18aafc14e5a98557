// Ternary raster operations over pixel rows: the 256 truth tables over
// pattern P, source S and destination D that BitBlt and StretchDIBits take.
#pragma once

#include <cstdint>

#include "platform/kernel/types.h"

namespace win {

// The truth-table byte of a raster operation code (SRCCOPY -> 0xCC).
constexpr BYTE RopCode(DWORD rop) { return static_cast<BYTE>((rop >> 16) & 0xFF); }

// Whether the operation reads the source at all.
constexpr bool RopUsesSource(BYTE code) { return ((code >> 2) ^ code) & 0x33; }

// One pixel by the truth table: bit i of code is the result for P = bit 2
// of i, S = bit 1, D = bit 0.
constexpr std::uint32_t Rop3(BYTE code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if ((code >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0x00FFFFFF;
}

// Applies code to count pixels of destination row d with source row s
// (may be null when the code does not read it; must not overlap d) and
// pattern pixel p. Common codes have their own loops.
void RasterRow(BYTE code, std::uint32_t* d, const std::uint32_t* s, LONG count, std::uint32_t p);

}  // namespace win
