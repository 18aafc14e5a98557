/*
 * Fixes each channel's parameter in a tone rule to build one table per channel, then applies the
 * three tables to the region in one call.
 */
#include "ops/rgb_tone.h"

#include "ops/channel_tables.h"
#include "ops/pixel_arithmetic.h"

namespace kavora {
namespace {

std::uint8_t Add(std::int32_t v, std::int32_t p) { return ClampChannel(v + p); }

// The product fits 32 bits because p comes from a 16-bit parameter.
std::uint8_t Multiply1(std::int32_t v, std::int32_t p) { return ClampChannel(v * p / 100); }

std::uint8_t Multiply2(std::int32_t v, std::int32_t p) {
  if (p < 50) return ClampChannel(v * p / 50);
  // For v = 100 and p = 75 this adds 155 * 25 / 50 = 77, giving 177; p = 100 takes every v to 255.
  if (p > 50) return ClampChannel(v + (255 - v) * (p - 50) / 50);
  return static_cast<std::uint8_t>(v);
}

template <std::uint8_t (*Rule)(std::int32_t, std::int32_t)>
int ApplyRule(const ImageRegion& region, std::int16_t r, std::int16_t g, std::int16_t b) {
  auto table = [](std::int32_t p) { return MakeChannelTable([p](int v) { return Rule(v, p); }); };
  // The tables go in blue, green, red order, the reverse of the parameters.
  return ApplyChannelTables(region, table(b), table(g), table(r));
}

}  // namespace

int RgbAdd(const ImageRegion& region, std::int16_t r, std::int16_t g, std::int16_t b) {
  return ApplyRule<Add>(region, r, g, b);
}

int RgbMultiply1(const ImageRegion& region, std::int16_t r, std::int16_t g, std::int16_t b) {
  return ApplyRule<Multiply1>(region, r, g, b);
}

int RgbMultiply2(const ImageRegion& region, std::int16_t r, std::int16_t g, std::int16_t b) {
  return ApplyRule<Multiply2>(region, r, g, b);
}

}  // namespace kavora
