/*
 * Carries a filter record's coefficients, divisor and offset to and from 27 text fields and works
 * out focus moves among them. CellValue maps field numbers to record words in both directions, so
 * showing and reading agree on the layout. Reading stores every field before judging the result,
 * so the record changes even when it is reported unusable.
 */
#include "ops/panel_math/filter_cells.h"

#include "ops/parse_signed_decimal.h"

namespace kavora {
namespace {

constexpr std::size_t kReadLimit = 7;

std::int16_t& CellValue(FilterMatrix& record, int k) {
  if (k == kDivisorCell) return record.divisor;
  if (k == kOffsetCell) return record.offset;
  return record.coefficients[static_cast<std::size_t>(k)];
}

// Divisor and offset act as a sixth row under fields 21 and 23; from 20, 22 and 24 the focus stays
// put.
int Down(int k) {
  if (k <= 19) return k + 5;
  if (k == 21) return kDivisorCell;
  if (k == 23) return kOffsetCell;
  return k;
}

int Up(int k) {
  if (k <= 4) return k;
  if (k == kDivisorCell) return 21;
  if (k == kOffsetCell) return 23;
  return k - 5;
}

}  // namespace

FilterCellTexts ShowFilterCells(FilterMatrix& record) {
  record.sum = CoefficientSum(record);
  FilterCellTexts texts;
  for (int k = 0; k < kFilterCellCount; ++k) {
    const std::int16_t value = CellValue(record, k);
    if (value != 0) texts[static_cast<std::size_t>(k)] = std::to_string(value);
  }
  return texts;
}

int ReadFilterCells(FilterMatrix& record, const FilterCellTexts& texts) {
  for (int k = 0; k < kFilterCellCount; ++k) {
    const std::string text = texts[static_cast<std::size_t>(k)].substr(0, kReadLimit);
    CellValue(record, k) = static_cast<std::int16_t>(text.empty() ? 0 : ParseSignedDecimal(text.c_str()));
  }
  record.sum = CoefficientSum(record);
  bool anyCoefficient = false;
  for (const std::int16_t w : record.coefficients) anyCoefficient = anyCoefficient || w != 0;
  // The divisor is tested first, so fields that are all empty report kFilterCellsNoDivisor, not
  // kFilterCellsNoData.
  if (record.divisor == 0) return kFilterCellsNoDivisor;
  return anyCoefficient ? kFilterCellsReady : kFilterCellsNoData;
}

void ClearFilterMatrix(FilterMatrix& record) {
  record.coefficients.fill(0);
  record.size = 0;
  record.divisor = 0;
  record.offset = 0;
  record.sum = 0;
}

int NextFilterCell(int command, int k) {
  if (k < 0 || k >= kFilterCellCount) return -1;
  switch (command) {
    case 901:
    case 909: return k == kOffsetCell ? 0 : k + 1;
    case 902: return k == 0 ? kOffsetCell : k - 1;
    case 903:
    case 904: return Down(k);
    case 905:
    case 906: return Up(k);
    // Unlike 901 and 902, which wrap between field 0 and the offset field, these two stop at the
    // ends.
    case 907: return k > 0 ? k - 1 : 0;
    case 908: return k < kOffsetCell ? k + 1 : kOffsetCell;
    default: return -1;
  }
}

}  // namespace kavora
