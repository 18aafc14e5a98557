#include "ops/short_filter_span.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "ops/short_filter_avx2.h"
#include "ops/short_filter_lanes.h"
#include "ops/vector_clones.h"

namespace kavora {
namespace {

// Bytes handled per pass of the taps, so the sums stay in the first-level
// cache.
constexpr int kBlock = 1024;

// A multiplier and shift with (a * magic) >> shift == a / d for every a in
// [0, largest]: magic 1 and shift 0 for d = 1, else shift at least 16 and
// magic below 2^16, so that a 16-bit multiply-high can apply them. With
// 2^shift > largest * d the rounding error of magic stays below 1 / d over
// the range, so the floor is exact; every value is checked all the same.
bool FindMagic(std::uint32_t d, std::uint32_t largest, std::uint32_t& magic, int& shift) {
  if (d == 1) {
    magic = 1;
    shift = 0;
    return true;
  }
  int s = std::max(16, static_cast<int>(std::bit_width(std::uint64_t{largest} * d)));
  std::uint64_t m = ((std::uint64_t{1} << s) + d - 1) / d;
  if (m > 0xFFFF) return false;
  for (std::uint64_t a = 0; a <= largest; ++a)
    if ((a * m) >> s != a / d) return false;
  magic = static_cast<std::uint32_t>(m);
  shift = s;
  return true;
}

KAVORA_VECTOR_CLONES void AddTap(std::uint16_t* __restrict sums, const std::uint8_t* __restrict bytes,
                                 std::uint16_t weight, int n) {
  for (int i = 0; i < n; ++i) sums[i] = static_cast<std::uint16_t>(sums[i] + bytes[i] * weight);
}

KAVORA_VECTOR_CLONES void FirstTap(std::uint16_t* __restrict sums, const std::uint8_t* __restrict bytes,
                                   std::uint16_t weight, int n) {
  for (int i = 0; i < n; ++i) sums[i] = static_cast<std::uint16_t>(bytes[i] * weight);
}

// out = clamp(sum / divisor + offset): the quotient truncates toward zero,
// so it is taken on |sum| and given the sign of sum / divisor.
KAVORA_VECTOR_CLONES void StoreQuotients(std::uint8_t* __restrict out, const std::uint16_t* __restrict sums, int n,
                                         std::uint32_t magic, int shift, bool negativeDivisor, std::int32_t offset) {
  for (int i = 0; i < n; ++i) {
    std::int32_t sum = static_cast<std::int16_t>(sums[i]);
    bool negative = (sum < 0) != negativeDivisor;
    auto a = static_cast<std::uint32_t>(sum < 0 ? -sum : sum);
    auto q = static_cast<std::int32_t>((a * magic) >> shift);
    std::int32_t v = (negative ? -q : q) + offset;
    out[i] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
  }
}

}  // namespace

bool MakeShortFilterSpan(const ShortTap* taps, int tapCount, std::int32_t divisor, std::int32_t offset,
                         ShortFilterSpan& span) {
  if (tapCount > ShortFilterSpan::kMaximumTaps || divisor == 0) return false;
  std::int64_t low = 0;
  std::int64_t high = 0;
  for (int t = 0; t < tapCount; ++t) (taps[t].weight < 0 ? low : high) += std::int64_t{taps[t].weight} * 255;
  if (low < -32768 || high > 32767) return false;
  auto largest = static_cast<std::uint32_t>(std::max(-low, high));
  if (!FindMagic(static_cast<std::uint32_t>(std::abs(divisor)), largest, span.magic, span.shift)) return false;
  span.tapCount = tapCount;
  for (int t = 0; t < tapCount; ++t) span.taps[t] = taps[t];
  span.negativeDivisor = divisor < 0;
  span.offset = offset;
  return true;
}

void FilterShortSpan(const ShortFilterSpan& span, const std::uint8_t* const* rows, std::ptrdiff_t first,
                     std::uint8_t* target, int n) {
#if KAVORA_X86_VECTORS
  int done = HasAvx2() ? FilterShortSpanAvx2(span, rows, first, target, n) : 0;
#elif KAVORA_WASM_VECTORS
  int done = FilterShortSpanLanes(span, rows, first, target, n);
#else
  int done = 0;
#endif
  std::uint16_t sums[kBlock];
  for (; done < n; done += kBlock) {
    int count = std::min(kBlock, n - done);
    for (int t = 0; t < span.tapCount; ++t) {
      const ShortTap& tap = span.taps[t];
      const std::uint8_t* bytes = rows[tap.row] + first + done + tap.offset;
      auto weight = static_cast<std::uint16_t>(tap.weight);
      if (t == 0) {
        FirstTap(sums, bytes, weight, count);
      } else {
        AddTap(sums, bytes, weight, count);
      }
    }
    StoreQuotients(target + done, sums, count, span.magic, span.shift, span.negativeDivisor, span.offset);
  }
}

}  // namespace kavora
