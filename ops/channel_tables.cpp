#include "ops/channel_tables.h"

#include <array>
#include <cstring>
#include <vector>

#include "ops/channel_tables_vbmi.h"
#include "ops/region_rows.h"
#include "ops/vector_clones.h"

namespace kavora {
namespace {

// Below this many pixels the pair tables cost more to build than they save.
constexpr long kPairTableMinimumPixels = 1L << 18;

// A table for two neighbouring bytes at once: entry (low | high << 8) holds
// both bytes' results, so a row is looked up two bytes a step. The three
// pairs of a pixel row's channel order are blue-green, red-blue and
// green-red, repeating every six bytes.
using PairTable = std::vector<std::uint16_t>;

// One row of a pair table: the entries whose high byte is h.
KAVORA_VECTOR_CLONES void FillPairRow(std::uint16_t* __restrict row, const std::uint8_t* __restrict low,
                                      std::uint16_t high) {
  for (int l = 0; l < 256; ++l) row[l] = static_cast<std::uint16_t>(high | low[l]);
}

void FillPairTable(PairTable& table, const ChannelTable& low, const ChannelTable& high) {
  table.resize(65536);
  for (int h = 0; h < 256; ++h)
    FillPairRow(table.data() + 256 * h, low.data(),
                static_cast<std::uint16_t>(high[static_cast<std::size_t>(h)] << 8));
}

// The three pair tables of a call, filled anew each time; their memory is
// kept by the calling thread, so that a call does not fault in 384 KB of
// fresh pages.
std::array<PairTable, 3>& PairTables(const ChannelTable& blue, const ChannelTable& green, const ChannelTable& red) {
  thread_local std::array<PairTable, 3> tables;
  FillPairTable(tables[0], blue, green);
  FillPairTable(tables[1], red, blue);
  FillPairTable(tables[2], green, red);
  return tables;
}

void LookUp(std::uint8_t* p, const std::uint16_t* table) {
  std::uint16_t pair;
  std::memcpy(&pair, p, 2);
  pair = table[pair];
  std::memcpy(p, &pair, 2);
}

void ApplyPairTables(const RegionRow& row, const PairTable* pairs, const ChannelTable& blue, const ChannelTable& green,
                     const ChannelTable& red) {
  std::uint8_t* p = row.pixels;
  int n = row.count;
  for (; n >= 2; n -= 2, p += 6) {
    LookUp(p, pairs[0].data());
    LookUp(p + 2, pairs[1].data());
    LookUp(p + 4, pairs[2].data());
  }
  if (n == 1) {
    p[0] = blue[p[0]];
    p[1] = green[p[1]];
    p[2] = red[p[2]];
  }
}

// The lookups' work per pixel, in inversions (one-thread times).
constexpr int kLookUpPasses = 6;
#if KAVORA_X86_VECTORS
// The byte permutes' (ApplyChannelTablesVbmi), which keep up with memory.
constexpr int kPermutePasses = 1;
#endif

ChannelTableRoute FastestRoute(const ImageRegion& region) {
  long pixels = static_cast<long>(std::max<int>(region.width, 0)) * std::max<int>(region.height, 0);
  return pixels >= kPairTableMinimumPixels ? ChannelTableRoute::PairTables : ChannelTableRoute::ByteTables;
}

}  // namespace

int ApplyChannelTables(const ImageRegion& region, const ChannelTable& blue, const ChannelTable& green,
                       const ChannelTable& red, ChannelTableRoute route) {
  if (route == ChannelTableRoute::Fastest) {
#if KAVORA_X86_VECTORS
    if (HasAvx512Vbmi())
      return ForEachRegionRow<RowOrder::kIndependent>(
          region, [&](const RegionRow& row) { ApplyChannelTablesVbmi(row.pixels, row.count, blue, green, red); },
          kPermutePasses);
#endif
    route = FastestRoute(region);
  }
  if (route == ChannelTableRoute::PairTables) {
    const std::array<PairTable, 3>& pairs = PairTables(blue, green, red);
    return ForEachRegionRow<RowOrder::kIndependent>(
        region, [&](const RegionRow& row) { ApplyPairTables(row, pairs.data(), blue, green, red); }, kLookUpPasses);
  }
  return ForEachRegionRow<RowOrder::kIndependent>(
      region,
      [&](const RegionRow& row) {
        std::uint8_t* p = row.pixels;
        for (int n = row.count; n > 0; --n, p += 3) {
          p[0] = blue[p[0]];
          p[1] = green[p[1]];
          p[2] = red[p[2]];
        }
      },
      kLookUpPasses);
}

}  // namespace kavora
