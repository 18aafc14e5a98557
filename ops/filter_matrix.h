// FilterMatrix: the record that drives ApplyFilter (ops/apply_filter.h), 30
// signed 16-bit words (kernel size, 5 x 5 coefficients, reserved, divisor,
// offset, sum), and the seven fixed filter records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>


namespace kavora {

struct FilterMatrix {
  std::int16_t size = 0;                        // 1, 3 or 5; written by ApplyFilter
  std::array<std::int16_t, 25> coefficients{};  // row by row, dy = -2 first; centre is [12]
  std::int16_t reserved = 0;
  std::int16_t divisor = 0;  // must not be 0
  std::int16_t offset = 0;   // added after the division
  std::int16_t sum = 0;      // 16-bit wrapping sum; written by ApplyFilter
};
static_assert(sizeof(FilterMatrix) == 60, "FilterMatrix is 30 words");

// Index of the coefficient dx columns right and dy rows below the target
// (|dx|, |dy| <= 2).
constexpr std::size_t CoefficientIndex(int dx, int dy) { return static_cast<std::size_t>(5 * (dy + 2) + (dx + 2)); }

// A record from a 3 x 3 matrix (rows top to bottom) in the inner ring.
FilterMatrix MakeFilter3(const std::array<std::int16_t, 9>& rows, std::int16_t divisor, std::int16_t offset);
// A record from a full 5 x 5 matrix.
FilterMatrix MakeFilter5(const std::array<std::int16_t, 25>& rows, std::int16_t divisor, std::int16_t offset);

// The kernel size ApplyFilter writes: 5 when a coefficient of the outer
// ring is set, else 3 when one of the inner ring is, else 1 when the centre
// is; 0 for an all-zero matrix.
std::int16_t KernelSize(const FilterMatrix& f);
// The 16-bit wrapping sum of the coefficients, as ApplyFilter writes it.
std::int16_t CoefficientSum(const FilterMatrix& f);

// The fixed records.
enum FixedFilter : int {
  kBlurFilter = 1,
  kSharpFilter = 2,
  kSoftFilter = 3,
  kEdgeEmphasisFilter = 4,
  kEdgeFilter = 5,
  kEmbossFilter = 6,
  kNaturalFilter = 7,
};
// A copy of fixed record 1..7 with its size and sum words written; none for
// any other number.
std::optional<FilterMatrix> FixedFilterRecord(int number);

}  // namespace kavora
