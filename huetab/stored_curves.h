// The curves HUETAB carries, as integer tables (see stored_curves.cpp).
#pragma once

#include <cstdint>

namespace huetab {

// One pair of the curve directory: a key (gamma x 100) and its curve.
struct CurveDirectoryEntry {
  std::int16_t key;
  const std::uint16_t* curve;  // 256 entries
};

// Ascending keys 10..300 without 100, ended by a pair whose key is 0.
extern const CurveDirectoryEntry kCurveDirectory[];

}  // namespace huetab
