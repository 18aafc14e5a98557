#include "ops/ysh_rotation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ops/cpu_features.h"
#include "ops/double_lanes.h"
#include "ops/ysh_model.h"

#if KAVORA_X86_VECTORS
#include <immintrin.h>
#endif
#if KAVORA_WASM_VECTORS
#include <wasm_simd128.h>
#endif

// The plain evaluation per pixel, with its rounding left aside: with
// dR = R - Y, dB = B - Y, their angle a = atan2(dR, dB) and length S, the
// hue is H = a * kDegreesPerRadian (+ 360 where dR < 0), turned by hue and
// wrapped once by +-360, so t = kRadiansPerDegree * (hue + 360 m) +
// (kRadiansPerDegree * kDegreesPerRadian) a for an integer m = w + k, w = 1
// where dR < 0 and k the wrap of the turned hue. The product of the two
// constants is 1 + 6.9e-18, so t is a + phi(m), phi(m) = kRadiansPerDegree
// (hue + 360 m), and the back conversion is (dR, dB) scaled by the
// saturation factor sigma and rotated by phi(m):
//   dR' = sigma (dR cos phi + dB sin phi), dB' = sigma (dB cos phi - dR sin phi).
// 360 * kRadiansPerDegree is not 2 pi (by 1.8e-10), so each m has its own
// sine and cosine, computed once per call.
//
// The wrap: for hue >= 0 the turned hue wraps down (k = -1) where H > A =
// 360 - hue; for hue < 0 it wraps up (k = 1) where H < A = -hue. Within each
// half-plane of (dR, dB) (dR >= 0: a in [0, pi]; dR < 0: a in (-pi, 0)) the
// side of A is that of a against the threshold angle alpha = (A - 360 w) /
// kDegreesPerRadian, given by the sign of the cross product
// dB sin alpha - dR cos alpha = S sin(alpha - a), negative where a > alpha,
// as |alpha - a| < pi for the thresholds tested this way. A threshold
// outside a half-plane's range decides it whole (A >= 181 lies above every
// H of dR >= 0, which reach pi * kDegreesPerRadian < 180.0000001; A <= 179
// lies below every H of dR < 0, which reach down to 360 less that).
//
// The bound. Both routes take Y, dR and dB from the same operations, so
// they part only after them. Let u = 2^-53, S <= 229 over the colour cube,
// P = |sigma| S, and take the C library's atan2, sin and cos within 4 ulp
// (its sqrt is correctly rounded), with |hue| <= 359.
// - Plain: atan2 within 8 pi u, so H within 1440u + 180u (product) + 360u
//   (the +360) = 1980u degrees of its exact value; the turned and wrapped
//   hue within 1980u + 719u + 1079u = 3778u; t within kRadiansPerDegree *
//   3778u + 1079 kRadiansPerDegree u = 85u, and the two constants' product
//   adds pi * 6.9e-18 < u; sin t and cos t within 90u of those of a + phi.
//   S within 2.01u relative, the scaled S within 3.02u: dR', dB' within
//   95u P; D = 0.186 dB' + 0.508 dR' within 68u P; a channel (adding Y)
//   within 96u P + 256u.
// - Fast: |phi| <= 18.9, its sine and cosine within 19u + 4u, scaled by
//   sigma within 24u |sigma|; dR', dB' (|dR| + |dB| <= sqrt 2 S) within
//   37u P; D within 28u P; a channel within 40u (P + 256).
// - The brightness factor, the same operations on both sides, multiplies
//   the difference by |brightness| / 100 and adds 2.01u of the value.
// So the two values of a channel differ by less than 144u (P + 256)
// max(1, |brightness| / 100) < 2^-45 (P + 256) max(1, |brightness| / 100);
// 2^-42 (P + 256) max(1, |brightness| / 100) is the bound used, its
// eightfold margin covering the rounding of the tests themselves.
//
// The wrap tests: the plain hue decides as its exact value does wherever
// that lies more than 1980u + 719u (the rounding of the turned hue at 360)
// from A, that is where |a - alpha| > 2700u / kDegreesPerRadian = 47u. The
// fast cross product has alpha within 6.3u, its sine and cosine within 11u,
// and deviates from S sin(alpha - a) by less than 18u S; requiring
// cross^2 > eta^2 (dR^2 + dB^2) with eta = 2^-40 (8192u) gives
// |sin(alpha - a)| > 8000u, so |a - alpha| > 8000u, and the sign of the
// cross product is that of sin(alpha - a). The test is needed only on the
// threshold's side (dB cos alpha + dR sin alpha > 0): on the other side
// pi / 2 <= |alpha - a| <= pi - 8.9e-11 (A is an integer and |hue| <= 359,
// so alpha lies at least pi - 180 / kDegreesPerRadian = 8.9e-11 inside its
// half-plane's range), |sin(alpha - a)| >= 8.9e-11 and the sign is certain.
namespace kavora {
namespace {

constexpr double kMaxSaturation = 229;      // |(R - Y, B - Y)| over the colour cube
constexpr double kChannelMargin = 0x1p-42;  // of the channel values, relative to (P + 256) max(1, |brightness| / 100)
constexpr int kLimit = 1000;                // of |saturation| and |brightness| served

double SaturationFactor(std::int16_t saturation) { return saturation != 100 ? saturation * 0.01 : 1.0; }

// The coefficients of the half-plane with w = 1 where dR < 0 (lower) and
// its wrap threshold A in degrees.
YshRotation::HalfPlane MakeHalfPlane(int w, int threshold, int hue, double sigma) {
  YshRotation::HalfPlane half;
  if (w == 0) {
    half.crossTest = threshold <= 180;
    half.constantAbove = false;
  } else {
    half.crossTest = threshold >= 180 && threshold <= 359;
    half.constantAbove = threshold <= 179;
  }
  double alpha = (threshold - 360.0 * w) / kDegreesPerRadian;
  half.thresholdSin = std::sin(alpha);
  half.thresholdCos = std::cos(alpha);
  // m = w + k: hue >= 0 wraps down above A, hue < 0 wraps up below it.
  for (int above = 0; above < 2; ++above) {
    int m = hue >= 0 ? w - above : w + 1 - above;
    double phi = kRadiansPerDegree * (hue + 360.0 * m);
    half.scaledCos[above] = sigma * std::cos(phi);
    half.scaledSin[above] = sigma * std::sin(phi);
  }
  return half;
}

constexpr double kAngleMargin = 0x1p-40;  // of the wrap angles

#if KAVORA_X86_VECTORS
// The constants of a half-plane spread over the four lanes.
struct HalfLanes {
  __m256d crossTest, constantAbove, sin, cos, cosBelow, cosAbove, sinBelow, sinAbove;
};

__attribute__((target("avx2"))) __m256d Flag(bool on) { return _mm256_castsi256_pd(_mm256_set1_epi64x(on ? -1 : 0)); }

__attribute__((target("avx2"))) HalfLanes Lanes(const YshRotation::HalfPlane& h) {
  return {Flag(h.crossTest),
          Flag(h.constantAbove),
          _mm256_set1_pd(h.thresholdSin),
          _mm256_set1_pd(h.thresholdCos),
          _mm256_set1_pd(h.scaledCos[0]),
          _mm256_set1_pd(h.scaledCos[1]),
          _mm256_set1_pd(h.scaledSin[0]),
          _mm256_set1_pd(h.scaledSin[1])};
}

struct Lanes4 {
  HalfLanes upper, lower;
  __m256d brightness, halfLessBound;
  bool scales;
};

// The channel bytes at offset k of four pixels as doubles.
__attribute__((target("avx2"))) __m256d ChannelOf(__m128i pixels, int k) {
  const __m128i pick = _mm_setr_epi8(static_cast<char>(k), -1, -1, -1, static_cast<char>(k + 3), -1, -1, -1,
                                     static_cast<char>(k + 6), -1, -1, -1, static_cast<char>(k + 9), -1, -1, -1);
  return _mm256_cvtepi32_pd(_mm_shuffle_epi8(pixels, pick));
}

// The truncated, clamped channel; undecided gains the lanes whose value
// lies within the bound of a step of that function.
// Whether the value lies farther than the bound from every integer (half
// less the bound from the middle between two): then the truncation and the
// clamp, whose steps lie at integers, decide the same for every value
// within the bound.
__attribute__((target("avx2"))) __m256d Decided(__m256d v, __m256d halfLessBound) {
  const __m256d half = _mm256_set1_pd(0.5);
  const __m256d fraction = _mm256_sub_pd(v, _mm256_round_pd(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
  const __m256d fromMiddle = _mm256_andnot_pd(_mm256_set1_pd(-0.0), _mm256_sub_pd(fraction, half));
  return _mm256_cmp_pd(fromMiddle, halfLessBound, _CMP_LT_OQ);
}

__attribute__((target("avx2"))) __m256d Pick(__m256d whereFalse, __m256d whereTrue, __m256d mask) {
  return _mm256_blendv_pd(whereFalse, whereTrue, mask);
}

// Writes four pixels (12 bytes at p) from their channel values: truncation
// toward zero, then 0..255 by the saturating packs, then the channels
// interleaved as blue, green, red.
__attribute__((target("avx2"))) void StoreFour(std::uint8_t* p, __m256d outB, __m256d outG, __m256d outR) {
  const __m128i blueGreen = _mm_packus_epi32(_mm256_cvttpd_epi32(outB), _mm256_cvttpd_epi32(outG));
  const __m128i red = _mm_packus_epi32(_mm256_cvttpd_epi32(outR), _mm_setzero_si128());
  const __m128i planes = _mm_packus_epi16(blueGreen, red);
  const __m128i packed = _mm_shuffle_epi8(planes, _mm_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1));
  // Two stores that end with the fourth pixel: a store reaching into the
  // next step's load would hold that load until the store completes.
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), packed);
  const std::int32_t last = _mm_cvtsi128_si32(_mm_srli_si128(packed, 8));
  std::memcpy(p + 8, &last, 4);
}

// Four pixels (12 bytes at p; the 4 bytes after them are read, not
// written). Returns the bits of the undecided lanes and, when there are
// any, leaves the pixels as they were in before (16 bytes).
__attribute__((target("avx2"))) int ToneFour(const Lanes4& c, std::uint8_t* p, std::uint8_t* before) {
  const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m256d b = ChannelOf(pixels, 0);
  const __m256d g = ChannelOf(pixels, 1);
  const __m256d r = ChannelOf(pixels, 2);
  // The same operations in the same order as the plain evaluation.
  const __m256d y =
      _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(0.3), r), _mm256_mul_pd(_mm256_set1_pd(0.59), g)),
                    _mm256_mul_pd(_mm256_set1_pd(0.11), b));
  const __m256d dR = _mm256_sub_pd(r, y);
  const __m256d dB = _mm256_sub_pd(b, y);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d q = _mm256_add_pd(_mm256_mul_pd(dR, dR), _mm256_mul_pd(dB, dB));
  const __m256d lower = _mm256_cmp_pd(dR, zero, _CMP_LT_OQ);

  const __m256d cross = _mm256_sub_pd(_mm256_mul_pd(dB, Pick(c.upper.sin, c.lower.sin, lower)),
                                      _mm256_mul_pd(dR, Pick(c.upper.cos, c.lower.cos, lower)));
  const __m256d crossTest = Pick(c.upper.crossTest, c.lower.crossTest, lower);
  const __m256d above = Pick(Pick(c.upper.constantAbove, c.lower.constantAbove, lower),
                             _mm256_cmp_pd(cross, zero, _CMP_LT_OQ), crossTest);
  // Near the threshold: a small cross product on the threshold's side.
  const __m256d along = _mm256_add_pd(_mm256_mul_pd(dB, Pick(c.upper.cos, c.lower.cos, lower)),
                                      _mm256_mul_pd(dR, Pick(c.upper.sin, c.lower.sin, lower)));
  const __m256d nearThreshold =
      _mm256_and_pd(_mm256_and_pd(crossTest, _mm256_cmp_pd(along, zero, _CMP_GT_OQ)),
                    _mm256_cmp_pd(_mm256_mul_pd(cross, cross),
                                  _mm256_mul_pd(_mm256_set1_pd(kAngleMargin * kAngleMargin), q), _CMP_LE_OQ));

  const __m256d cosine =
      Pick(Pick(c.upper.cosBelow, c.upper.cosAbove, above), Pick(c.lower.cosBelow, c.lower.cosAbove, above), lower);
  const __m256d sine =
      Pick(Pick(c.upper.sinBelow, c.upper.sinAbove, above), Pick(c.lower.sinBelow, c.lower.sinAbove, above), lower);
  const __m256d turnedR = _mm256_add_pd(_mm256_mul_pd(cosine, dR), _mm256_mul_pd(sine, dB));
  const __m256d turnedB = _mm256_sub_pd(_mm256_mul_pd(cosine, dB), _mm256_mul_pd(sine, dR));
  const __m256d d = _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(kBlueOverGreen), turnedB),
                                  _mm256_mul_pd(_mm256_set1_pd(kRedOverGreen), turnedR));
  __m256d outR = _mm256_add_pd(turnedR, y);
  __m256d outG = _mm256_sub_pd(y, d);
  __m256d outB = _mm256_add_pd(turnedB, y);
  if (c.scales) {
    const __m256d hundredth = _mm256_set1_pd(0.01);
    outR = _mm256_mul_pd(_mm256_mul_pd(outR, c.brightness), hundredth);
    outG = _mm256_mul_pd(_mm256_mul_pd(outG, c.brightness), hundredth);
    outB = _mm256_mul_pd(_mm256_mul_pd(outB, c.brightness), hundredth);
  }

  const __m256d decided = _mm256_and_pd(_mm256_and_pd(Decided(outR, c.halfLessBound), Decided(outG, c.halfLessBound)),
                                        Decided(outB, c.halfLessBound));
  // A grey (dR = dB = 0) gives Y on both routes exactly: the turned
  // differences are zeros either way.
  const __m256d grey = _mm256_cmp_pd(q, zero, _CMP_EQ_OQ);
  const __m256d undecided = _mm256_andnot_pd(grey, _mm256_or_pd(nearThreshold, _mm256_xor_pd(decided, Flag(true))));
  const int bits = _mm256_movemask_pd(undecided);

  if (bits != 0) _mm_storeu_si128(reinterpret_cast<__m128i*>(before), pixels);
  StoreFour(p, outB, outG, outR);
  return bits;
}

// The same steps on eight pixels in the lanes of AVX-512: every lane takes
// the operations of ToneFour in the same order, so the values, the
// decisions and the bits are those of the four-lane route.
struct HalfLanes8 {
  __mmask8 crossTest, constantAbove;
  __m512d sin, cos, cosBelow, cosAbove, sinBelow, sinAbove;
};

#define KAVORA_AVX512 __attribute__((target("avx512f,avx512vl,avx512dq,avx512bw,avx2")))

// g++ 12 warns of the lanes its own AVX-512 intrinsics leave undefined on
// purpose (the half a widening or narrowing does not set); clang has no
// such warning.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

KAVORA_AVX512 HalfLanes8 Lanes8(const YshRotation::HalfPlane& h) {
  return {static_cast<__mmask8>(h.crossTest ? 0xFF : 0),
          static_cast<__mmask8>(h.constantAbove ? 0xFF : 0),
          _mm512_set1_pd(h.thresholdSin),
          _mm512_set1_pd(h.thresholdCos),
          _mm512_set1_pd(h.scaledCos[0]),
          _mm512_set1_pd(h.scaledCos[1]),
          _mm512_set1_pd(h.scaledSin[0]),
          _mm512_set1_pd(h.scaledSin[1])};
}

struct EightLaneConstants {
  HalfLanes8 upper, lower;
  __m512d brightness, halfLessBound;
  bool scales;
};

// ChannelOf for eight pixels, the four of each 128-bit lane of pixels: one
// shuffle of both lanes and one widening.
KAVORA_AVX512 __m512d ChannelOf8(__m256i pixels, int k) {
  const __m128i pick = _mm_setr_epi8(static_cast<char>(k), -1, -1, -1, static_cast<char>(k + 3), -1, -1, -1,
                                     static_cast<char>(k + 6), -1, -1, -1, static_cast<char>(k + 9), -1, -1, -1);
  return _mm512_cvtepi32_pd(_mm256_shuffle_epi8(pixels, _mm256_broadcastsi128_si256(pick)));
}

// StoreFour for eight pixels (24 bytes at p): the packs and the shuffle
// for both lanes at once, then the lanes' twelve bytes put side by side,
// stored in two stores that end with the eighth pixel.
KAVORA_AVX512 void StoreEight(std::uint8_t* p, __m512d outB, __m512d outG, __m512d outR) {
  const __m256i blueGreen = _mm256_packus_epi32(_mm512_cvttpd_epi32(outB), _mm512_cvttpd_epi32(outG));
  const __m256i red = _mm256_packus_epi32(_mm512_cvttpd_epi32(outR), _mm256_setzero_si256());
  const __m256i planes = _mm256_packus_epi16(blueGreen, red);
  const __m256i packed =
      _mm256_shuffle_epi8(planes, _mm256_broadcastsi128_si256(
                                      _mm_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1)));
  const __m256i together = _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(together));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 16), _mm256_extracti128_si256(together, 1));
}

// Pick for eight lanes: whereTrue in the lanes of the mask.
KAVORA_AVX512 __m512d Pick8(__m512d whereFalse, __m512d whereTrue, __mmask8 mask) {
  return _mm512_mask_blend_pd(mask, whereFalse, whereTrue);
}

KAVORA_AVX512 __mmask8 PickMask8(__mmask8 whereFalse, __mmask8 whereTrue, __mmask8 mask) {
  return static_cast<__mmask8>((whereTrue & mask) | (whereFalse & ~mask));
}

// Decided for eight lanes.
KAVORA_AVX512 __mmask8 Decided8(__m512d v, __m512d halfLessBound) {
  const __m512d fraction = _mm512_sub_pd(v, _mm512_roundscale_pd(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
  const __m512d fromMiddle = _mm512_abs_pd(_mm512_sub_pd(fraction, _mm512_set1_pd(0.5)));
  return _mm512_cmp_pd_mask(fromMiddle, halfLessBound, _CMP_LT_OQ);
}

// Eight pixels (24 bytes at p; the 4 bytes after them are read, not
// written). Returns the bits of the undecided lanes and, when there are
// any, leaves the pixels as they were in before (28 bytes).
KAVORA_AVX512 int ToneEight(const EightLaneConstants& c, std::uint8_t* p, std::uint8_t* before) {
  const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12));
  const __m256i pixels = _mm256_set_m128i(hi, lo);
  const __m512d b = ChannelOf8(pixels, 0);
  const __m512d g = ChannelOf8(pixels, 1);
  const __m512d r = ChannelOf8(pixels, 2);
  const __m512d y =
      _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(_mm512_set1_pd(0.3), r), _mm512_mul_pd(_mm512_set1_pd(0.59), g)),
                    _mm512_mul_pd(_mm512_set1_pd(0.11), b));
  const __m512d dR = _mm512_sub_pd(r, y);
  const __m512d dB = _mm512_sub_pd(b, y);
  const __m512d zero = _mm512_setzero_pd();
  const __m512d q = _mm512_add_pd(_mm512_mul_pd(dR, dR), _mm512_mul_pd(dB, dB));
  const __mmask8 lower = _mm512_cmp_pd_mask(dR, zero, _CMP_LT_OQ);

  const __m512d thresholdSin = Pick8(c.upper.sin, c.lower.sin, lower);
  const __m512d thresholdCos = Pick8(c.upper.cos, c.lower.cos, lower);
  const __m512d cross = _mm512_sub_pd(_mm512_mul_pd(dB, thresholdSin), _mm512_mul_pd(dR, thresholdCos));
  const __mmask8 crossTest = PickMask8(c.upper.crossTest, c.lower.crossTest, lower);
  const __mmask8 above = PickMask8(PickMask8(c.upper.constantAbove, c.lower.constantAbove, lower),
                                   _mm512_cmp_pd_mask(cross, zero, _CMP_LT_OQ), crossTest);
  const __m512d along = _mm512_add_pd(_mm512_mul_pd(dB, thresholdCos), _mm512_mul_pd(dR, thresholdSin));
  const __mmask8 nearThreshold = static_cast<__mmask8>(
      crossTest & _mm512_cmp_pd_mask(along, zero, _CMP_GT_OQ) &
      _mm512_cmp_pd_mask(_mm512_mul_pd(cross, cross), _mm512_mul_pd(_mm512_set1_pd(kAngleMargin * kAngleMargin), q),
                         _CMP_LE_OQ));

  const __m512d cosine =
      Pick8(Pick8(c.upper.cosBelow, c.upper.cosAbove, above), Pick8(c.lower.cosBelow, c.lower.cosAbove, above), lower);
  const __m512d sine =
      Pick8(Pick8(c.upper.sinBelow, c.upper.sinAbove, above), Pick8(c.lower.sinBelow, c.lower.sinAbove, above), lower);
  const __m512d turnedR = _mm512_add_pd(_mm512_mul_pd(cosine, dR), _mm512_mul_pd(sine, dB));
  const __m512d turnedB = _mm512_sub_pd(_mm512_mul_pd(cosine, dB), _mm512_mul_pd(sine, dR));
  const __m512d d = _mm512_add_pd(_mm512_mul_pd(_mm512_set1_pd(kBlueOverGreen), turnedB),
                                  _mm512_mul_pd(_mm512_set1_pd(kRedOverGreen), turnedR));
  __m512d outR = _mm512_add_pd(turnedR, y);
  __m512d outG = _mm512_sub_pd(y, d);
  __m512d outB = _mm512_add_pd(turnedB, y);
  if (c.scales) {
    const __m512d hundredth = _mm512_set1_pd(0.01);
    outR = _mm512_mul_pd(_mm512_mul_pd(outR, c.brightness), hundredth);
    outG = _mm512_mul_pd(_mm512_mul_pd(outG, c.brightness), hundredth);
    outB = _mm512_mul_pd(_mm512_mul_pd(outB, c.brightness), hundredth);
  }

  const __mmask8 decided = static_cast<__mmask8>(Decided8(outR, c.halfLessBound) & Decided8(outG, c.halfLessBound) &
                                                 Decided8(outB, c.halfLessBound));
  const __mmask8 grey = _mm512_cmp_pd_mask(q, zero, _CMP_EQ_OQ);
  const int bits = static_cast<std::uint8_t>(~grey & (nearThreshold | static_cast<__mmask8>(~decided)));

  if (bits != 0) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(before), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(before + 12), hi);
  }
  StoreEight(p, outB, outG, outR);
  return bits;
}

#pragma GCC diagnostic pop
#endif

std::uint32_t ColourAt(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[2]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[0]) << 16;
}

// Decided of the vector lanes for one value.
bool DecidedOne(double v, double halfLessBound) { return std::fabs(v - std::floor(v) - 0.5) < halfLessBound; }

// The channel byte of a decided value: truncated toward zero, then 0..255.
std::uint8_t ChannelByte(double v) {
  const auto t = static_cast<std::int32_t>(v);
  return static_cast<std::uint8_t>(t < 0 ? 0 : t > 255 ? 255 : t);
}

// One pixel (3 bytes at p) by the steps of a lane of ToneFour, in the same
// order, so with the same values and decisions: written where the result
// is certain; false, and the pixel left as it was, where it is not.
bool ToneOne(const YshRotation::HalfPlane& upper, const YshRotation::HalfPlane& lower, double brightness, bool scales,
             double halfLessBound, std::uint8_t* p) {
  const double b = p[0];
  const double g = p[1];
  const double r = p[2];
  const double y = 0.3 * r + 0.59 * g + 0.11 * b;
  const double dR = r - y;
  const double dB = b - y;
  const double q = dR * dR + dB * dB;
  const YshRotation::HalfPlane& half = dR < 0 ? lower : upper;
  const double cross = dB * half.thresholdSin - dR * half.thresholdCos;
  const bool above = half.crossTest ? cross < 0 : half.constantAbove;
  const double along = dB * half.thresholdCos + dR * half.thresholdSin;
  const bool nearThreshold = half.crossTest && along > 0 && cross * cross <= kAngleMargin * kAngleMargin * q;
  const double cosine = half.scaledCos[above ? 1 : 0];
  const double sine = half.scaledSin[above ? 1 : 0];
  const double turnedR = cosine * dR + sine * dB;
  const double turnedB = cosine * dB - sine * dR;
  const double d = kBlueOverGreen * turnedB + kRedOverGreen * turnedR;
  double outR = turnedR + y;
  double outG = y - d;
  double outB = turnedB + y;
  if (scales) {
    outR = outR * brightness * 0.01;
    outG = outG * brightness * 0.01;
    outB = outB * brightness * 0.01;
  }
  const bool decided =
      DecidedOne(outR, halfLessBound) && DecidedOne(outG, halfLessBound) && DecidedOne(outB, halfLessBound);
  // A grey (dR = dB = 0) gives Y on both routes exactly.
  if (q != 0 && (nearThreshold || !decided)) return false;
  p[0] = ChannelByte(outB);
  p[1] = ChannelByte(outG);
  p[2] = ChannelByte(outR);
  return true;
}

#if KAVORA_WASM_VECTORS
// The steps of ToneOne on two pixels in the lanes of WebAssembly's vectors,
// every lane in the same order, so with the same values and decisions.
struct HalfLanes2 {
  v128_t crossTest, constantAbove, sin, cos, cosBelow, cosAbove, sinBelow, sinAbove;
};

HalfLanes2 Lanes2(const YshRotation::HalfPlane& h) {
  return {wasm_i64x2_splat(h.crossTest ? -1 : 0), wasm_i64x2_splat(h.constantAbove ? -1 : 0),
          wasm_f64x2_splat(h.thresholdSin),       wasm_f64x2_splat(h.thresholdCos),
          wasm_f64x2_splat(h.scaledCos[0]),       wasm_f64x2_splat(h.scaledCos[1]),
          wasm_f64x2_splat(h.scaledSin[0]),       wasm_f64x2_splat(h.scaledSin[1])};
}

struct TwoLaneConstants {
  HalfLanes2 upper, lower;
  v128_t brightness, halfLessBound;
  bool scales;
};

// whereTrue in the lanes of the mask, else whereFalse.
v128_t Pick2(v128_t whereFalse, v128_t whereTrue, v128_t mask) {
  return wasm_v128_bitselect(whereTrue, whereFalse, mask);
}

v128_t Decided2(v128_t v, v128_t halfLessBound) {
  const v128_t fromMiddle =
      wasm_f64x2_abs(wasm_f64x2_sub(wasm_f64x2_sub(v, wasm_f64x2_floor(v)), wasm_f64x2_splat(0.5)));
  return wasm_f64x2_lt(fromMiddle, halfLessBound);
}

// Writes two pixels (6 bytes at p) from their channel values as
// ChannelByte takes each: the floor, which differs from truncation toward
// zero only below 0, where both end as 0, then 0..255 by the saturating
// narrowings (the values of the parameters served stay within 16 bits).
void StoreTwo(std::uint8_t* p, v128_t outB, v128_t outG, v128_t outR) {
  const v128_t blueGreen = FloorsAsInt32(outB, outG);
  const v128_t red = FloorsAsInt32(outR, outR);
  const v128_t bytes = wasm_u8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(blueGreen, red), wasm_i16x8_splat(0));
  // bytes: blue 0, blue 1, green 0, green 1, red 0, red 1.
  const v128_t pixels = wasm_i8x16_shuffle(bytes, bytes, 0, 2, 4, 1, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  wasm_v128_store32_lane(p, pixels, 0);
  wasm_v128_store16_lane(p + 4, pixels, 2);
}

// Two pixels (6 bytes at p): the decided ones written, the others left as
// they were; returns the bits of the undecided lanes.
int ToneTwo(const TwoLaneConstants& c, std::uint8_t* p) {
  const v128_t b = wasm_f64x2_make(p[0], p[3]);
  const v128_t g = wasm_f64x2_make(p[1], p[4]);
  const v128_t r = wasm_f64x2_make(p[2], p[5]);
  const v128_t y = wasm_f64x2_add(wasm_f64x2_add(wasm_f64x2_mul(wasm_f64x2_splat(0.3), r),
                                                 wasm_f64x2_mul(wasm_f64x2_splat(0.59), g)),
                                  wasm_f64x2_mul(wasm_f64x2_splat(0.11), b));
  const v128_t dR = wasm_f64x2_sub(r, y);
  const v128_t dB = wasm_f64x2_sub(b, y);
  const v128_t zero = wasm_f64x2_splat(0.0);
  const v128_t q = wasm_f64x2_add(wasm_f64x2_mul(dR, dR), wasm_f64x2_mul(dB, dB));
  const v128_t lower = wasm_f64x2_lt(dR, zero);

  const v128_t thresholdSin = Pick2(c.upper.sin, c.lower.sin, lower);
  const v128_t thresholdCos = Pick2(c.upper.cos, c.lower.cos, lower);
  const v128_t cross = wasm_f64x2_sub(wasm_f64x2_mul(dB, thresholdSin), wasm_f64x2_mul(dR, thresholdCos));
  const v128_t crossTest = Pick2(c.upper.crossTest, c.lower.crossTest, lower);
  const v128_t above =
      Pick2(Pick2(c.upper.constantAbove, c.lower.constantAbove, lower), wasm_f64x2_lt(cross, zero), crossTest);
  const v128_t along = wasm_f64x2_add(wasm_f64x2_mul(dB, thresholdCos), wasm_f64x2_mul(dR, thresholdSin));
  const v128_t nearThreshold =
      wasm_v128_and(wasm_v128_and(crossTest, wasm_f64x2_gt(along, zero)),
                    wasm_f64x2_le(wasm_f64x2_mul(cross, cross),
                                  wasm_f64x2_mul(wasm_f64x2_splat(kAngleMargin * kAngleMargin), q)));

  const v128_t cosine =
      Pick2(Pick2(c.upper.cosBelow, c.upper.cosAbove, above), Pick2(c.lower.cosBelow, c.lower.cosAbove, above), lower);
  const v128_t sine =
      Pick2(Pick2(c.upper.sinBelow, c.upper.sinAbove, above), Pick2(c.lower.sinBelow, c.lower.sinAbove, above), lower);
  const v128_t turnedR = wasm_f64x2_add(wasm_f64x2_mul(cosine, dR), wasm_f64x2_mul(sine, dB));
  const v128_t turnedB = wasm_f64x2_sub(wasm_f64x2_mul(cosine, dB), wasm_f64x2_mul(sine, dR));
  const v128_t d = wasm_f64x2_add(wasm_f64x2_mul(wasm_f64x2_splat(kBlueOverGreen), turnedB),
                                  wasm_f64x2_mul(wasm_f64x2_splat(kRedOverGreen), turnedR));
  v128_t outR = wasm_f64x2_add(turnedR, y);
  v128_t outG = wasm_f64x2_sub(y, d);
  v128_t outB = wasm_f64x2_add(turnedB, y);
  if (c.scales) {
    const v128_t hundredth = wasm_f64x2_splat(0.01);
    outR = wasm_f64x2_mul(wasm_f64x2_mul(outR, c.brightness), hundredth);
    outG = wasm_f64x2_mul(wasm_f64x2_mul(outG, c.brightness), hundredth);
    outB = wasm_f64x2_mul(wasm_f64x2_mul(outB, c.brightness), hundredth);
  }
  const v128_t decided = wasm_v128_and(wasm_v128_and(Decided2(outR, c.halfLessBound), Decided2(outG, c.halfLessBound)),
                                       Decided2(outB, c.halfLessBound));
  // A grey (dR = dB = 0) gives Y on both routes exactly.
  const v128_t grey = wasm_f64x2_eq(q, zero);
  const int bits = static_cast<int>(
      wasm_i64x2_bitmask(wasm_v128_andnot(wasm_v128_or(nearThreshold, wasm_v128_not(decided)), grey)));
  if (bits == 0) {
    StoreTwo(p, outB, outG, outR);
    return 0;
  }
  if ((bits & 1) == 0) {
    p[0] = ChannelByte(wasm_f64x2_extract_lane(outB, 0));
    p[1] = ChannelByte(wasm_f64x2_extract_lane(outG, 0));
    p[2] = ChannelByte(wasm_f64x2_extract_lane(outR, 0));
  }
  if ((bits & 2) == 0) {
    p[3] = ChannelByte(wasm_f64x2_extract_lane(outB, 1));
    p[4] = ChannelByte(wasm_f64x2_extract_lane(outG, 1));
    p[5] = ChannelByte(wasm_f64x2_extract_lane(outR, 1));
  }
  return bits;
}

// Two pixels a step, the last odd one by ToneOne.
int ToneSpanTwoLanes(const YshRotation::HalfPlane& upper, const YshRotation::HalfPlane& lower, double brightness,
                     bool scales, double bound, std::uint8_t* pixels, int n, UndecidedPixel* undecided) {
  const TwoLaneConstants c{Lanes2(upper), Lanes2(lower), wasm_f64x2_splat(brightness), wasm_f64x2_splat(0.5 - bound),
                           scales};
  int count = 0;
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    const int bits = ToneTwo(c, pixels + 3 * i);
    for (int lane = 0; lane < 2; ++lane)
      if ((bits >> lane & 1) != 0) undecided[count++] = {i + lane, ColourAt(pixels + 3 * (i + lane))};
  }
  if (i < n && !ToneOne(upper, lower, brightness, scales, 0.5 - bound, pixels + 3 * i))
    undecided[count++] = {i, ColourAt(pixels + 3 * i)};
  return count;
}
#endif

#if KAVORA_X86_VECTORS

// Lists the lanes of bits, with their colours as they were at `before`.
int ListUndecided(int bits, const std::uint8_t* before, int first, UndecidedPixel* undecided) {
  int count = 0;
  for (; bits != 0; bits &= bits - 1) {
    int lane = __builtin_ctz(static_cast<unsigned>(bits));
    undecided[count++] = {first + lane, ColourAt(before + 3 * lane)};
  }
  return count;
}

// Eight pixels a step while the 28 bytes a step reads lie in the span;
// returns the pixels done (the rest is left to the four-lane steps).
KAVORA_AVX512 int ToneEights(const YshRotation::HalfPlane& upper, const YshRotation::HalfPlane& lower,
                             double brightness, bool scales, double bound, std::uint8_t* pixels, int n,
                             UndecidedPixel* undecided, int& count) {
  const EightLaneConstants c{Lanes8(upper), Lanes8(lower), _mm512_set1_pd(brightness), _mm512_set1_pd(0.5 - bound),
                             scales};
  std::uint8_t before[28];
  int i = 0;
  for (; i + 10 <= n; i += 8) {
    int bits = ToneEight(c, pixels + 3 * i, before);
    if (bits != 0) count += ListUndecided(bits, before, i, undecided + count);
  }
  return i;
}

__attribute__((target("avx2"))) int ToneSpanAvx2(const YshRotation::HalfPlane& upper,
                                                 const YshRotation::HalfPlane& lower, double brightness, bool scales,
                                                 double bound, bool eightLanes, std::uint8_t* pixels, int n,
                                                 UndecidedPixel* undecided) {
  int count = 0;
  int i = eightLanes ? ToneEights(upper, lower, brightness, scales, bound, pixels, n, undecided, count) : 0;
  const Lanes4 c{Lanes(upper), Lanes(lower), _mm256_set1_pd(brightness), _mm256_set1_pd(0.5 - bound), scales};
  std::uint8_t before[16];
  // Four pixels a step while the 16 bytes a step reads lie in the span.
  for (; i + 6 <= n; i += 4) {
    int bits = ToneFour(c, pixels + 3 * i, before);
    if (bits != 0) count += ListUndecided(bits, before, i, undecided + count);
  }
  // The last one to five through a buffer with room for two steps.
  int rest = n - i;
  std::uint8_t buffer[28] = {};
  std::memcpy(buffer, pixels + 3 * i, 3 * static_cast<std::size_t>(rest));
  for (int j = 0; j < rest; j += 4) {
    int bits = ToneFour(c, buffer + 3 * j, before) & ((1 << std::min(4, rest - j)) - 1);
    count += ListUndecided(bits, before, i + j, undecided + count);
  }
  std::memcpy(pixels + 3 * i, buffer, 3 * static_cast<std::size_t>(rest));
  return count;
}
#endif

}  // namespace

bool YshRotation::Serves(std::int16_t brightness, std::int16_t saturation, std::int16_t hue) {
  return std::abs(hue) <= 359 && std::abs(saturation) <= kLimit && std::abs(brightness) <= kLimit;
}

YshRotation::YshRotation(std::int16_t brightness, std::int16_t saturation, std::int16_t hue, YshLanes lanes)
    : eightLanes_(lanes == YshLanes::Widest && HasAvx512()),
      oneLane_(lanes == YshLanes::One || !(HasAvx2() || KAVORA_WASM_VECTORS)) {
  double sigma = SaturationFactor(saturation);
  int threshold = hue >= 0 ? 360 - hue : -hue;
  upper_ = MakeHalfPlane(0, threshold, hue, sigma);
  lower_ = MakeHalfPlane(1, threshold, hue, sigma);
  brightnessScales_ = brightness != 100;
  brightness_ = brightness;
  double scale = std::max(1.0, std::abs(brightness) * 0.01);
  channelBound_ = kChannelMargin * (std::abs(sigma) * kMaxSaturation + 256) * scale;
}

int YshRotation::ToneSpan(std::uint8_t* pixels, int n, UndecidedPixel* undecided) const {
  if (n <= 0) return 0;
#if KAVORA_X86_VECTORS
  if (!oneLane_)
    return ToneSpanAvx2(upper_, lower_, brightness_, brightnessScales_, channelBound_, eightLanes_, pixels, n,
                        undecided);
#elif KAVORA_WASM_VECTORS
  if (!oneLane_)
    return ToneSpanTwoLanes(upper_, lower_, brightness_, brightnessScales_, channelBound_, pixels, n, undecided);
#endif
  int count = 0;
  const double halfLessBound = 0.5 - channelBound_;
  for (int i = 0; i < n; ++i) {
    std::uint8_t* p = pixels + 3 * i;
    if (!ToneOne(upper_, lower_, brightness_, brightnessScales_, halfLessBound, p))
      undecided[count++] = {i, ColourAt(p)};
  }
  return count;
}

}  // namespace kavora
