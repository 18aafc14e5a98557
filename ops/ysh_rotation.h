// The fast route of the YSH tone: the conversion to saturation and hue,
// the turn and the conversion back amount to scaling the colour-difference
// vector (R - Y, B - Y) and rotating it by a fixed angle, chosen per pixel
// from a few by the wraps the hue tests make. No sine, cosine or arc
// tangent is evaluated per pixel. Every decision the plain evaluation
// takes (the wraps of the hue, the truncation and clamp of each channel) is
// checked against a proven bound of the deviation between the two; a
// pixel whose fast values lie within the bound of a decision is left to the
// plain evaluation, so that the results are the same bits.
#pragma once

#include <cstdint>

namespace kavora {

// A pixel the fast route could not decide, with its colour (colour-value
// layout) before the conversion.
struct UndecidedPixel {
  int index;
  std::uint32_t colour;
};

// The lanes of the fast route: the widest the processor has (eight with
// AVX-512, else four with AVX2; two with WebAssembly's vectors; else one
// pixel at a time), four wherever there is AVX2 (the route of processors
// without AVX-512), or one (the portable route). Tests compare each; the
// same bits every way.
enum class YshLanes { Widest, Four, One };

class YshRotation {
 public:
  // The largest span ToneSpan takes at once.
  static constexpr int kSpan = 512;

  // Whether the fast route serves these parameters: the hue within
  // -359..359, the saturation and brightness within -1000..1000 (where the
  // bound below is derived).
  static bool Serves(std::int16_t brightness, std::int16_t saturation, std::int16_t hue);

  YshRotation(std::int16_t brightness, std::int16_t saturation, std::int16_t hue, YshLanes lanes = YshLanes::Widest);

  // Converts the n (at most kSpan) pixels at pixels (blue, green, red)
  // in place where the result is certain; the others are listed in
  // undecided with their colours as they were, for the caller to convert
  // and write. Returns their number.
  int ToneSpan(std::uint8_t* pixels, int n, UndecidedPixel* undecided) const;

  // The coefficients of the turn of one half-plane of (R - Y, B - Y): the
  // side of the wrap threshold decides between two angles.
  struct HalfPlane {
    bool crossTest = false;      // decided by the side of the threshold direction
    bool constantAbove = false;  // without crossTest: whether H is above the threshold
    double thresholdSin = 0, thresholdCos = 0;
    double scaledCos[2] = {}, scaledSin[2] = {};  // saturation times cos, sin; [above]
  };

 private:
  HalfPlane upper_;  // R - Y >= 0: H from 0 to 180
  HalfPlane lower_;  // R - Y < 0: H from 180 to 360
  bool brightnessScales_ = false;
  double brightness_ = 100;
  double channelBound_ = 0;  // the bound on a channel's deviation
  bool eightLanes_ = false;  // AVX-512 steps of eight pixels first
  bool oneLane_ = false;     // one pixel at a time, without vectors
};

}  // namespace kavora
