// Three 256-entry tables (blue, green, red, in storage order) applied to
// every pixel of a region: the same bits as evaluating a per-channel
// function on each pixel.
#pragma once

#include <array>
#include <cstdint>

#include "image/image_block.h"

namespace kavora {

using ChannelTable = std::array<std::uint8_t, 256>;

template <typename Function>
ChannelTable MakeChannelTable(Function f) {
  ChannelTable table{};
  for (int v = 0; v < 256; ++v) table[static_cast<std::size_t>(v)] = f(v);
  return table;
}

// How the tables are looked up: the fastest way this processor and region
// size allow, or one way named (for tests, which must reach every way on
// any processor). Every way gives the same bits.
enum class ChannelTableRoute { Fastest, PairTables, ByteTables };

// 0 when the image cannot be locked, else 1.
int ApplyChannelTables(const ImageRegion& region, const ChannelTable& blue, const ChannelTable& green,
                       const ChannelTable& red, ChannelTableRoute route = ChannelTableRoute::Fastest);

}  // namespace kavora
