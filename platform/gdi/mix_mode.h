// The 16 binary mix modes (SetROP2). Each mode is a truth table over pen
// bit P and destination bit D; drawing applies it as a mask pair chosen by
// the pen colour once per call: D' = (D & and) ^ xor.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace win {

constexpr int R2_BLACK = 1;         // 0
constexpr int R2_NOTMERGEPEN = 2;   // ~(P | D)
constexpr int R2_MASKNOTPEN = 3;    // ~P & D
constexpr int R2_NOTCOPYPEN = 4;    // ~P
constexpr int R2_MASKPENNOT = 5;    // P & ~D
constexpr int R2_NOT = 6;           // ~D
constexpr int R2_XORPEN = 7;        // P ^ D
constexpr int R2_NOTMASKPEN = 8;    // ~(P & D)
constexpr int R2_MASKPEN = 9;       // P & D
constexpr int R2_NOTXORPEN = 10;    // ~(P ^ D)
constexpr int R2_NOP = 11;          // D
constexpr int R2_MERGENOTPEN = 12;  // ~P | D
constexpr int R2_COPYPEN = 13;      // P
constexpr int R2_MERGEPENNOT = 14;  // P | ~D
constexpr int R2_MERGEPEN = 15;     // P | D
constexpr int R2_WHITE = 16;        // 1
constexpr int R2_LAST = 16;

// Truth table of a mode: its result for each pen bit P and destination bit D.
struct MixTruth {
  bool p0d0, p0d1, p1d0, p1d1;
};

constexpr std::array<MixTruth, R2_LAST + 1> kMixTruth = {{
    {false, false, false, false},  // 0: unused, behaves like R2_BLACK
    {false, false, false, false},  // R2_BLACK
    {true, false, false, false},   // R2_NOTMERGEPEN
    {false, true, false, false},   // R2_MASKNOTPEN
    {true, true, false, false},    // R2_NOTCOPYPEN
    {false, false, true, false},   // R2_MASKPENNOT
    {true, false, true, false},    // R2_NOT
    {false, true, true, false},    // R2_XORPEN
    {true, true, true, false},     // R2_NOTMASKPEN
    {false, false, false, true},   // R2_MASKPEN
    {true, false, false, true},    // R2_NOTXORPEN
    {false, true, false, true},    // R2_NOP
    {true, true, false, true},     // R2_MERGENOTPEN
    {false, false, true, true},    // R2_COPYPEN
    {true, false, true, true},     // R2_MERGEPENNOT
    {false, true, true, true},     // R2_MERGEPEN
    {true, true, true, true},      // R2_WHITE
}};

// The per-call mask pair of one mode and one pen value.
struct MixMasks {
  std::uint32_t andMask;
  std::uint32_t xorMask;
  constexpr std::uint32_t Apply(std::uint32_t d) const { return (d & andMask) ^ xorMask; }
  constexpr bool IgnoresDestination() const { return andMask == 0; }
  constexpr bool KeepsDestination() const { return andMask == 0xFFFFFFFFu && xorMask == 0; }
};

// For D = 0 the result is xor; for D = 1 it is and ^ xor. So per bit:
// xor = f(P, 0) and and = f(P, 0) ^ f(P, 1), selected by the pen bit.
constexpr MixMasks MixMasksFor(int mode, std::uint32_t pen) {
  const MixTruth t = kMixTruth[static_cast<std::size_t>((mode >= 1 && mode <= R2_LAST) ? mode : R2_COPYPEN)];
  const std::uint32_t all = 0xFFFFFFFFu;
  auto pick = [&](bool whenPenZero, bool whenPenOne) {
    return (whenPenOne ? pen : 0u) | (whenPenZero ? ~pen & all : 0u);
  };
  const std::uint32_t xorMask = pick(t.p0d0, t.p1d0);
  const std::uint32_t andMask = pick(t.p0d0 != t.p0d1, t.p1d0 != t.p1d1);
  return {andMask, xorMask};
}

}  // namespace win
