// The interior of a convolution in 16-bit lanes: for kernels whose sums
// always fit in 16 bits (all fixed filters and most custom ones), the taps
// are added with wrapping 16-bit arithmetic, which gives the exact sum, and
// the quotient comes from a multiply and shift checked against every sum
// the kernel can produce.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kavora {

// One tap: its weight, the source row it reads (an index into the rows
// handed to FilterShortSpan) and its byte offset along that row.
struct ShortTap {
  std::int16_t weight = 0;
  int row = 0;
  std::ptrdiff_t offset = 0;
};

struct ShortFilterSpan {
  static constexpr int kMaximumTaps = 25;
  int tapCount = 0;  // the centre and the nonzero weights
  ShortTap taps[kMaximumTaps];
  std::uint32_t magic = 0;  // |sum| / |divisor| == (|sum| * magic) >> shift; magic < 2^16,
  int shift = 0;            // shift >= 16 (or 1 and 0 for divisor +-1)
  bool negativeDivisor = false;
  std::int32_t offset = 0;
};

// Fills span for the given taps (the centre among them), divisor and
// offset. False when some sum can leave 16 bits or no exact multiplier
// exists; the caller then uses 32-bit sums.
bool MakeShortFilterSpan(const ShortTap* taps, int tapCount, std::int32_t divisor, std::int32_t offset,
                         ShortFilterSpan& span);

// filter(std::integral_constant<int, N>{}) with N the tap count where it
// is one of the fixed filters' (3, 5 or 9), so that a vector kernel's loop
// over the taps unrolls, else with N = 0 (the count known at run time).
template <typename Filter>
int WithFixedTapCount(int tapCount, Filter filter) {
  switch (tapCount) {
    case 3: return filter(std::integral_constant<int, 3>{});
    case 5: return filter(std::integral_constant<int, 5>{});
    case 9: return filter(std::integral_constant<int, 9>{});
    default: return filter(std::integral_constant<int, 0>{});
  }
}

// target[i] for i in [0, n): the taps read rows[tap.row] + first + i +
// tap.offset.
void FilterShortSpan(const ShortFilterSpan& span, const std::uint8_t* const* rows, std::ptrdiff_t first,
                     std::uint8_t* target, int n);

}  // namespace kavora
