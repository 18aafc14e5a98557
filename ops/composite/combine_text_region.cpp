#include "ops/composite/combine_text_region.h"

#include <array>
#include <optional>

#include "ops/composite/paired_walk.h"
#include "ops/composite/relief_matrices.h"
#include "huetab/gamma_table_record.h"
#include "huetab/huetab.h"
#include "image/image_block.h"
#include "image/memory_guard.h"
#include "ops/apply_filter.h"
#include "ops/point_operations.h"

namespace kavora {
namespace {

using Terms = std::array<std::int16_t, 256>;

// v * factor / 100 for every channel value, with the 16-bit product.
Terms PercentTerms(int factor) {
  Terms terms{};
  for (std::size_t v = 0; v < terms.size(); ++v)
    terms[v] = static_cast<std::int16_t>(static_cast<std::int16_t>(static_cast<int>(v) * factor) / 100);
  return terms;
}

int Clamp16(int value) { return ClampChannel(static_cast<std::int16_t>(value)); }

// The preparation of the relief modes: the source embossed (or strongly
// embossed) and grey; the key becomes its origin pixel; r the reference.
// None when a filter was refused (no memory for its duplicate): the text
// is then left out rather than combined half prepared.
struct Relief {
  std::int32_t key;
  int reference[3];  // blue, green, red
};

std::optional<Relief> PrepareRelief(const ImageRegion& source, int mode) {
  FilterMatrix strong = ReliefStrongMatrix();
  const int embossed =
      mode == kTextRaisedStrong ? ApplyFilter(source, strong) : ApplyFixedFilter(source, kEmbossFilter);
  if (embossed == 0) return std::nullopt;
  GrayRegion(source);
  Relief relief{GetRegionPixel(source), {}};
  if (mode != kTextRaisedStrong && ApplyFixedFilter(source, kEdgeEmphasisFilter) == 0) return std::nullopt;
  if (mode == kTextSunken) InvertRegion(source);
  const int channels[3] = {ColourBlue(relief.key), ColourGreen(relief.key), ColourRed(relief.key)};
  for (int c = 0; c < 3; ++c) relief.reference[c] = mode == kTextSunken ? 255 - channels[c] : channels[c];
  return relief;
}

int AddRelief(const ImageRegion& destination, const ImageRegion& prepared, const Relief& relief) {
  return WalkRegionPairs(destination, prepared, relief.key, 1, [&relief](const std::uint8_t* s, std::uint8_t* d) {
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(Clamp16(d[c] + s[c] - relief.reference[c]));
  });
}

int CombineRelief(const ImageRegion& destination, const ImageRegion& source, int mode) {
  const std::optional<Relief> relief = PrepareRelief(source, mode);
  return relief ? AddRelief(destination, source, *relief) : 0;
}

int CombineGamma(const ImageRegion& destination, const ImageRegion& source, std::int32_t key, int p) {
  GammaTableRecord record;
  if (!D_GETGAMMATB(static_cast<std::int16_t>(p), &record)) return 0;
  const std::uint16_t* tables[3] = {record.blue, record.green, record.red};
  return WalkRegionPairs(destination, source, key, 1, [&tables](const std::uint8_t*, std::uint8_t* d) {
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(Clamp16(tables[c][d[c]]));
  });
}

int CombineMix(const ImageRegion& destination, const ImageRegion& source, std::int32_t key, int p) {
  const Terms destinationTerms = PercentTerms(p);
  const Terms sourceTerms = PercentTerms(100 - p);
  return WalkRegionPairs(destination, source, key, 1, [&](const std::uint8_t* s, std::uint8_t* d) {
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(Clamp16(destinationTerms[d[c]] + sourceTerms[s[c]]));
  });
}

int CombineLuminance(const ImageRegion& destination, const ImageRegion& source, std::int32_t key, int mode, int p) {
  const Terms terms = PercentTerms(p);
  return WalkRegionPairs(destination, source, key, 1, [&](const std::uint8_t* s, std::uint8_t* d) {
    const std::uint16_t y = Luminance(d[2], d[1], d[0]);
    for (int c = 0; c < 3; ++c) {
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
    case kTextRaisedStrong: return CombineRelief(destination, source, mode);
    case kTextEdgeBlend:
      // A refused filter leaves the text out, as for the relief modes.
      return ApplyFixedFilter(source, kEdgeFilter) != 0 ? CombineMix(destination, source, key, p) : 0;
    default: return 0;
  }
}

namespace {

// The modes of two passes whose second works on a filtered block: raised
// and sunken text (the picture darkened under the text, then the relief)
// and gamma text (then the edges blended in). The filtered block is a copy
// made and filtered before the first pass, which still sees the block as
// drawn; a refused copy or filter leaves the picture untouched instead of
// half combined.
int CombineTwoPasses(const ImageRegion& destination, const ImageRegion& source, int t, int p) {
  constexpr std::int32_t kBlack = 0;
  const ImageBlock copy = DuplicateImage(source.image);
  if (copy == 0) return 0;
  const ImageRegion filtered{copy, source.x, source.y, source.width, source.height};
  int result = 0;
  if (t == kTextGamma) {
    if (ApplyFixedFilter(filtered, kEdgeFilter) != 0) {
      result = CombineTextRegion(destination, source, kBlack, kTextGamma, p);
      if (result) CombineMix(destination, filtered, kBlack, 0);
    }
  } else if (const std::optional<Relief> relief = PrepareRelief(filtered, t)) {
    CombineTextRegion(destination, source, kBlack, kTextDarken, p);
    result = AddRelief(destination, filtered, *relief);
  }
  GmemFree(copy);
  return result;
}

}  // namespace

int CombineTextBlock(const ImageRegion& destination, const ImageRegion& source, int t, int p) {
  constexpr std::int32_t kBlack = 0;
  if (t < kTextBlend || t > kTextRaisedStrong) return 0;
  if (t == kTextRaised || t == kTextSunken || t == kTextGamma) return CombineTwoPasses(destination, source, t, p);
  return CombineTextRegion(destination, source, kBlack, t, p);
}

}  // namespace kavora
