/*
 * Builds 5 x 5 convolution records from coefficient lists and derives the two words that depend on
 * the coefficients. The makers leave size and sum at 0; FixedFilterRecord fills both in on its own
 * copy, so the shared table stays unmodified.
 */
#include "ops/filter_matrix.h"

#include <algorithm>
#include <cstdlib>

namespace kavora {

FilterMatrix MakeFilter3(const std::array<std::int16_t, 9>& rows, std::int16_t divisor, std::int16_t offset) {
  FilterMatrix f;
  auto next = rows.begin();
  // Entries are consumed row by row: the first lands at (-1, -1), index 6, the last at (1, 1),
  // index 18, and the outer ring stays 0.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) f.coefficients[CoefficientIndex(dx, dy)] = *next++;
  f.divisor = divisor;
  f.offset = offset;
  return f;
}

FilterMatrix MakeFilter5(const std::array<std::int16_t, 25>& rows, std::int16_t divisor, std::int16_t offset) {
  FilterMatrix f;
  f.coefficients = rows;
  f.divisor = divisor;
  f.offset = offset;
  return f;
}

std::int16_t KernelSize(const FilterMatrix& f) {
  bool outer = false;
  bool inner = false;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      // The larger of the two distances names the ring, so (2, -1) counts as outer.
      int ring = std::max(std::abs(dx), std::abs(dy));
      bool set = f.coefficients[CoefficientIndex(dx, dy)] != 0;
      outer = outer || (ring == 2 && set);
      inner = inner || (ring == 1 && set);
    }
  }
  if (outer) return 5;
  if (inner) return 3;
  return f.coefficients[CoefficientIndex(0, 0)] != 0 ? 1 : 0;
}

std::int16_t CoefficientSum(const FilterMatrix& f) {
  std::uint16_t sum = 0;
  // Cutting to unsigned 16 bits after each addition makes the total wrap: 32767 + 1 comes out as
  // -32768.
  for (std::int16_t w : f.coefficients) sum = static_cast<std::uint16_t>(sum + w);
  return static_cast<std::int16_t>(sum);
}

std::optional<FilterMatrix> FixedFilterRecord(int number) {
  static const FilterMatrix records[] = {
      MakeFilter3({1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0),
      MakeFilter3({0, -1, 0, -1, 10, -1, 0, -1, 0}, 6, 0),
      MakeFilter3({6, 12, 6, 12, 25, 12, 6, 12, 6}, 97, 0),
      MakeFilter3({-1, 0, -1, 0, 7, 0, -1, 0, -1}, 3, 0),
      MakeFilter3({-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0),
      MakeFilter3({-1, 0, 0, 0, 0, 0, 0, 0, 1}, 1, 128),
      MakeFilter5({0, 0, -1, 0, 0, 0, 0, 3, 0, 0, -1, 3, 7, 3, -1, 0, 0, 3, 0, 0, 0, 0, -1, 0, 0}, 15, 0),
  };
  if (number < kBlurFilter || number > kNaturalFilter) return std::nullopt;
  // Record numbers start at 1, so the range check above keeps this index within 0..6.
  FilterMatrix record = records[number - 1];
  record.size = KernelSize(record);
  record.sum = CoefficientSum(record);
  return record;
}

}  // namespace kavora
