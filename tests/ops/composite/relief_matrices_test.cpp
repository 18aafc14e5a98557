/*
 * Pins the coefficients, divisor and offset of the two relief matrices.
 */
#include <gtest/gtest.h>

#include "ops/composite/relief_matrices.h"
#include "ops/filter_matrix.h"

namespace {

using namespace kavora;

struct MatrixCase {
  const char* name;
  FilterMatrix matrix;
  std::array<std::int16_t, 25> rows;
};

TEST(ReliefMatrices, CoefficientsDivisorAndOffset) {
  const MatrixCase cases[] = {
      {"sharp", ReliefSharpMatrix(), {0, 0, 0, 0, 0, 0, -8, -2, -1, 0, 0, -2, 0, 2, 0, 0, 1, 2, 8, 0, 0, 0, 0, 0, 0}},
      {"strong", ReliefStrongMatrix(), {-3, 0, 0, 0, 0, 0, -5, -1, -1, 0, 0, -1, 0,
                                        1,  0, 0, 1, 1, 5, 0,  0,  0,  0, 0, 3}},
  };
  for (const MatrixCase& c : cases) {
    EXPECT_EQ(c.matrix.coefficients, c.rows) << c.name;
    EXPECT_EQ(c.matrix.divisor, 1) << c.name;
    EXPECT_EQ(c.matrix.offset, 128) << c.name;
    EXPECT_EQ(c.matrix.reserved, 0) << c.name;
    // Weights that cancel out give an evenly coloured area a sum of 0, so the filter leaves just
    // the offset there, 0 / 1 + 128 = 128.
    int sum = 0;
    for (const std::int16_t w : c.rows) sum += w;
    EXPECT_EQ(sum, 0) << c.name;
  }
}

}  // namespace
