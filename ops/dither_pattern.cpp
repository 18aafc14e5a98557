/*
 * Keeps three 4 x 4 and three 8 x 8 threshold matrices in one static table and hands out pointers
 * into it by mode. The table lasts as long as the program, so callers share the entries and must
 * not free them.
 */
#include "ops/dither_pattern.h"

#include <initializer_list>

namespace kavora {
namespace {

// The values come row by row, n to a row. n must not be 0, and n x n values must fit the 8 x 8
// matrix, as the subscript is not checked.
DitherPattern MakePattern(int n, std::initializer_list<std::int16_t> rows) {
  DitherPattern p;
  p.size = static_cast<std::int16_t>(n);
  int i = 0;
  for (std::int16_t t : rows) {
    // Rows start 8 words apart whatever n is: for n = 4, value i = 5 goes to row 1, column 1,
    // which is index 9. Cells that get no value stay 0.
    p.thresholds[static_cast<std::size_t>(8 * (i / n) + i % n)] = t;
    ++i;
  }
  return p;
}

}  // namespace

const DitherPattern* BuiltInDitherPattern(int mode) {
  static const DitherPattern patterns[] = {
      MakePattern(4, {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5}),
      MakePattern(4, {11, 4, 6, 9, 12, 0, 2, 14, 7, 8, 10, 5, 3, 15, 13, 1}),
      MakePattern(4, {15, 4, 8, 12, 11, 0, 1, 5, 7, 3, 2, 9, 14, 10, 6, 13}),
      MakePattern(8, {13, 23, 51, 54, 52, 45, 21, 11, 33, 49, 40, 26, 24, 38, 47, 31,  //
                      61, 42, 18, 6,  4,  16, 36, 59, 56, 28, 8,  0,  2,  14, 34, 62,  //
                      53, 44, 20, 10, 12, 22, 50, 55, 25, 39, 46, 30, 32, 48, 41, 27,  //
                      5,  17, 37, 58, 60, 43, 19, 7,  3,  15, 35, 63, 57, 29, 9,  1}),
      MakePattern(8, {48, 36, 20, 52, 50, 38, 22, 54, 16, 0,  4,  40, 18, 2,  6,  42,  //
                      32, 8,  12, 24, 34, 10, 14, 26, 62, 28, 44, 56, 62, 30, 46, 58,  //
                      51, 39, 23, 55, 49, 37, 21, 53, 19, 3,  7,  43, 17, 1,  50, 41,  //
                      35, 11, 15, 27, 33, 9,  13, 25, 63, 31, 47, 59, 61, 29, 45, 57}),
      MakePattern(8, {44, 16, 24, 35, 46, 18, 26, 38, 48, 0,  8,  56, 50, 2,  10, 58,  //
                      28, 32, 40, 20, 30, 34, 42, 22, 12, 60, 52, 4,  14, 62, 54, 6,   //
                      47, 10, 27, 39, 45, 17, 25, 37, 51, 3,  11, 59, 49, 1,  9,  57,  //
                      31, 35, 43, 23, 39, 33, 41, 21, 15, 63, 55, 7,  13, 61, 53, 5}),
  };
  // Mode 2 is entry 0 and mode 7 is entry 5, so the range must be checked before the subtraction
  // is used as an index.
  if (mode < 2 || mode > 7) return nullptr;
  return &patterns[mode - 2];
}

}  // namespace kavora
