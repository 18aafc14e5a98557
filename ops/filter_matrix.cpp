#include "ops/filter_matrix.h"

namespace kavora {

FilterMatrix MakeFilter3(const std::array<std::int16_t, 9>& rows, std::int16_t divisor, std::int16_t offset) {
  FilterMatrix f;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) f.coefficients[CoefficientIndex(dx, dy)] = rows[3 * (dy + 1) + (dx + 1)];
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

FilterMatrix* FixedFilterRecord(int number) {
  static FilterMatrix records[] = {
      MakeFilter3({1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0),
      MakeFilter3({0, -1, 0, -1, 10, -1, 0, -1, 0}, 6, 0),
      MakeFilter3({6, 12, 6, 12, 25, 12, 6, 12, 6}, 97, 0),
      MakeFilter3({-1, 0, -1, 0, 7, 0, -1, 0, -1}, 3, 0),
      MakeFilter3({-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0),
      MakeFilter3({-1, 0, 0, 0, 0, 0, 0, 0, 1}, 1, 128),
      MakeFilter5({0, 0, -1, 0, 0, 0, 0, 3, 0, 0, -1, 3, 7, 3, -1, 0, 0, 3, 0, 0, 0, 0, -1, 0, 0}, 15, 0),
  };
  if (number < kBlurFilter || number > kNaturalFilter) return nullptr;
  return &records[number - 1];
}

}  // namespace kavora
