// The YSH tone of one pixel written out step by step in the order of its
// description, with the C library's sqrt, atan2, sin and cos: the
// reference every YSH tone test compares with.
#pragma once

#include <cmath>
#include <cstdint>

#include "image/image_block.h"
#include "ops/ysh_tone.h"

namespace kavora::testing {

// The route the YSH tone tests run YshTone by; YshRoute::Plain forces the
// plain evaluation on every pixel, to compare the fast route with it.
inline constexpr YshRoute kYshTestRoute = YshRoute::Fast;

inline std::int32_t ReferenceYsh(int R, int G, int B, int brightness, int saturation, int hue) {
  double Y = 0.3 * R + 0.59 * G + 0.11 * B;
  double dR = R - Y, dB = B - Y;
  double S = std::sqrt(dR * dR + dB * dB);
  double H = 0;
  if (S > 0) {
    H = std::atan2(dR, dB) * 57.29577951471995;
    if (H < 0) H += 360;
  }
  if (saturation != 100) S = saturation * 0.01 * S;
  H = hue + H;
  if (H < 0) H += 360;
  if (H > 360) H -= 360;
  double t = 0.017453292519444445 * H;
  double r2 = std::sin(t) * S, b2 = std::cos(t) * S;
  double D = 0.1864406779661017 * b2 + 0.5084745762711864 * r2;
  auto channel = [&](double v) {
    int c = brightness == 100 ? static_cast<int>(v) : static_cast<int>(v * brightness * 0.01);
    return c < 0 ? 0 : c > 255 ? 255 : c;
  };
  return MakeColour(channel(r2 + Y), channel(Y - D), channel(b2 + Y));
}

}  // namespace kavora::testing
