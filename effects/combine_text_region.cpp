/*
 * Combines a text block with the image, one pair of pixels at a time. CombineTextBlock checks the
 * mode and decides which passes run; CombineTextRegion picks the function for one pass, which
 * hands WalkRegionPairs a formula that writes the destination pixel. The relief and edge modes
 * also filter the source in place, so the order of passes matters and the source no longer holds
 * the drawn text afterwards.
 */
#include "effects/combine_text_region.h"

#include <array>

#include "effects/paired_walk.h"
#include "effects/relief_matrices.h"
#include "huetab/gamma_table_record.h"
#include "huetab/huetab.h"
#include "ops/apply_filter.h"
#include "ops/point_operations.h"

namespace kavora {
namespace {

using Terms = std::array<std::int16_t, 256>;

// v * factor / 100 for every channel value, with the 16-bit product.
Terms PercentTerms(int factor) {
  Terms terms{};
  // Factor 50 turns 200 into 100. For v = 255 the product fits 16 bits up to factor 128 (32640);
  // at 129 it wraps to -32641 and the term is negative.
  for (int v = 0; v < 256; ++v) terms[v] = static_cast<std::int16_t>(static_cast<std::int16_t>(v * factor) / 100);
  return terms;
}

int Clamp16(int value) { return ClampChannel(static_cast<std::int16_t>(value)); }

// The preparation of the relief modes: the source embossed (or strongly
// embossed) and grey; the key becomes its origin pixel; r the reference.
struct Relief {
  std::int32_t key;
  int reference[3];  // blue, green, red
};

Relief PrepareRelief(const ImageRegion& source, int mode) {
  if (mode == kTextRaisedStrong) {
    FilterMatrix strong = ReliefStrongMatrix();
    ApplyFilter(source, strong);
  } else {
    ApplyFixedFilter(source, kEmbossFilter);
  }
  GrayRegion(source);
  // Read after the grey step but before edge emphasis and inversion, so key and reference describe
  // the plain embossed origin pixel.
  Relief relief{GetRegionPixel(source), {}};
  if (mode != kTextRaisedStrong) ApplyFixedFilter(source, kEdgeEmphasisFilter);
  if (mode == kTextSunken) InvertRegion(source);
  const auto key = static_cast<std::uint32_t>(relief.key);
  const int channels[3] = {ColourBlue(key), ColourGreen(key), ColourRed(key)};
  // Sunken mode inverted the source, so the reference is inverted to match: an origin level of 128
  // becomes 127.
  for (int c = 0; c < 3; ++c) relief.reference[c] = mode == kTextSunken ? 255 - channels[c] : channels[c];
  return relief;
}

int CombineRelief(const ImageRegion& destination, const ImageRegion& source, int mode) {
  const Relief relief = PrepareRelief(source, mode);
  return WalkRegionPairs(destination, source, relief.key, 1, [&relief](const std::uint8_t* s, std::uint8_t* d) {
    // Adds the source's deviation from the reference: 100 + 180 - 128 = 152. A source level equal
    // to the reference leaves the destination as it was.
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(Clamp16(d[c] + s[c] - relief.reference[c]));
  });
}

int CombineGamma(const ImageRegion& destination, const ImageRegion& source, std::int32_t key, int p) {
  GammaTableRecord record;
  // A failed table lookup returns before any pixel is touched.
  if (!D_GETGAMMATB(static_cast<std::int16_t>(p), &record)) return 0;
  // Listed in the pixels' byte order, so index c serves both table and channel.
  const std::uint16_t* tables[3] = {record.blue, record.green, record.red};
  return WalkRegionPairs(destination, source, key, 1, [&tables](const std::uint8_t*, std::uint8_t* d) {
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(Clamp16(tables[c][d[c]]));
  });
}

int CombineMix(const ImageRegion& destination, const ImageRegion& source, std::int32_t key, int p) {
  const Terms destinationTerms = PercentTerms(p);
  const Terms sourceTerms = PercentTerms(100 - p);
  return WalkRegionPairs(destination, source, key, 1, [&](const std::uint8_t* s, std::uint8_t* d) {
    // p is the share of the destination kept: with p = 30, 200 and 100 give 60 + 70 = 130. Each
    // term is truncated by itself, so at p = 33 two levels of 255 give 84 + 170 = 254.
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(Clamp16(destinationTerms[d[c]] + sourceTerms[s[c]]));
  });
}

int CombineLuminance(const ImageRegion& destination, const ImageRegion& source, std::int32_t key, int mode, int p) {
  const Terms terms = PercentTerms(p);
  return WalkRegionPairs(destination, source, key, 1, [&](const std::uint8_t* s, std::uint8_t* d) {
    // Taken before the loop, which overwrites the channels it is computed from.
    const int y = Luminance(d[2], d[1], d[0]);
    for (int c = 0; c < 3; ++c) {
      // p scales the source in the half-luminance mode and the luminance in the other. With y =
      // 100, s = 80 and p = 50 the results are 50 + 40 = 90 and 50 + 80 = 130.
      const int value = mode == kTextOverHalfLuminance ? y / 2 + terms[s[c]] : terms[y] + s[c];
      d[c] = static_cast<std::uint8_t>(Clamp16(value));
    }
  });
}

int CombineDarken(const ImageRegion& destination, const ImageRegion& source, std::int32_t key, int p) {
  const Terms terms = PercentTerms(p);
  return WalkRegionPairs(destination, source, key, 1, [&terms](const std::uint8_t*, std::uint8_t* d) {
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(Clamp16(terms[d[c]]));
  });
}

}  // namespace

int CombineTextRegion(const ImageRegion& destination, const ImageRegion& source, std::int32_t key, int mode, int p) {
  switch (mode) {
    case kTextBlend: return CombineMix(destination, source, key, p);
    case kTextOverHalfLuminance:
    case kTextOverScaledLuminance: return CombineLuminance(destination, source, key, mode, p);
    case kTextDarken: return CombineDarken(destination, source, key, p);
    case kTextGamma: return CombineGamma(destination, source, key, p);
    case kTextRaised:
    case kTextSunken:
    // The relief takes its key from the prepared source, so the key and p passed in have no effect
    // here.
    case kTextRaisedStrong: return CombineRelief(destination, source, mode);
    case kTextEdgeBlend: ApplyFixedFilter(source, kEdgeFilter); return CombineMix(destination, source, key, p);
    default: return 0;
  }
}

int CombineTextBlock(const ImageRegion& destination, const ImageRegion& source, int t, int p) {
  constexpr std::int32_t kBlack = 0;
  // Relies on the mode constants from kTextBlend to kTextRaisedStrong being consecutive.
  if (t < kTextBlend || t > kTextRaisedStrong) return 0;
  // Darkening has to come first, while the source still holds the drawn text; the relief pass then
  // rewrites it.
  if (t == kTextRaised || t == kTextSunken) CombineTextRegion(destination, source, kBlack, kTextDarken, p);
  const int result = CombineTextRegion(destination, source, kBlack, t, p);
  // With p = 0 the destination's terms are 0 and the source's are 100 percent, so the edges go in
  // at full strength. This pass comes last because it filters the source.
  if (t == kTextGamma && result) CombineTextRegion(destination, source, kBlack, kTextEdgeBlend, 0);
  return result;
}

}  // namespace kavora
