// The YSH colour model shared by the YSH tone and the YSH distribution: a
// colour as its luminance Y and the colour differences R - Y and B - Y,
// these as a saturation (their length) and a hue (their angle in degrees).
// The forward conversion takes Y as given, since the tone weighs it in
// doubles and the distribution from an integer sum; the back conversion
// gives the differences that the channels add to Y. Both evaluate their
// formulas in this order with the C library's sqrt, atan2, sin and cos,
// which both operations' results depend on bit for bit.
#pragma once

#include <cmath>

namespace kavora {

inline constexpr double kDegreesPerRadian = 57.29577951471995;
inline constexpr double kRadiansPerDegree = 0.017453292519444445;
inline constexpr double kRedOverGreen = 0.5084745762711864;   // 0.3 / 0.59
inline constexpr double kBlueOverGreen = 0.1864406779661017;  // 0.11 / 0.59

struct YshColour {
  double s = 0;  // saturation: the length of (R - Y, B - Y)
  double h = 0;  // hue: its angle from B - Y towards R - Y, 0 <= h < 360 (0 for a grey)
};

// The saturation and hue of the colour with the red and blue channels and
// the luminance y.
inline YshColour ToYsh(double red, double blue, double y) {
  const double dR = red - y;
  const double dB = blue - y;
  YshColour colour;
  colour.s = std::sqrt(dR * dR + dB * dB);
  if (colour.s > 0) {
    colour.h = std::atan2(dR, dB) * kDegreesPerRadian;
    if (colour.h < 0) colour.h = colour.h + 360;
  }
  return colour;
}

// What each channel adds to Y.
struct ColourDifferences {
  double red = 0;    // R - Y
  double green = 0;  // G - Y, from the other two and the weights of Y
  double blue = 0;   // B - Y
};

// The colour differences of saturation s and hue h (degrees).
inline ColourDifferences FromYsh(double s, double h) {
  const double t = kRadiansPerDegree * h;
  ColourDifferences d;
  d.red = std::sin(t) * s;
  d.blue = std::cos(t) * s;
  d.green = -(kBlueOverGreen * d.blue + kRedOverGreen * d.red);
  return d;
}

}  // namespace kavora
