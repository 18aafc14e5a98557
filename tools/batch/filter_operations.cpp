// Rows for the convolution filters.
#include "ops/apply_filter.h"
#include "tools/batch/batch_arguments.h"

namespace kavora::batch {
namespace {

int RunFixedFilter(BatchContext& context) {
  if (int bad = ExpectArguments(context, 1, "filter")) return bad;
  long number = 0;
  // The bounds are the first and last filter constants; the 1-7 in the help text below must be
  // kept in step by hand.
  if (!ArgumentAt(context, 0, "K", kBlurFilter, kNaturalFilter, number)) return kExitUsage;
  return StatusToExit(ApplyFixedFilter(context.region, static_cast<int>(number)), "filter");
}

// The 25 coefficients form a single word, so the operation has three arguments, not 27. A list of
// 24 numbers is refused before DIVISOR is looked at.
int RunCustomFilter(BatchContext& context) {
  if (int bad = ExpectArguments(context, 3, "custom")) return bad;
  std::vector<long> cells;
  if (!ParseIntegerList(context.arguments[0], 25, kWordLow, kWordHigh, cells))
    return ArgumentError("bad argument C1,...,C25: '" + context.arguments[0] +
                         "' (expected 25 numbers separated by commas)");
  long divisor = 0;
  long offset = 0;
  if (!ArgumentAt(context, 1, "DIVISOR", kWordLow, kWordHigh, divisor) ||
      !ArgumentAt(context, 2, "OFFSET", kWordLow, kWordHigh, offset))
    return kExitUsage;
  FilterMatrix f;
  // The parse above has fixed the count at 25, and the coefficients keep the order in which they
  // were typed.
  for (std::size_t i = 0; i < cells.size(); ++i) f.coefficients[i] = static_cast<std::int16_t>(cells[i]);
  f.divisor = static_cast<std::int16_t>(divisor);
  f.offset = static_cast<std::int16_t>(offset);
  // No test for a zero divisor is made here; the status from ApplyFilter decides.
  return StatusToExit(ApplyFilter(context.region, f), "custom");
}

}  // namespace

BatchOperations FilterOperations() {
  return {
      {"filter", "K (1-7: blur, sharp, soft, edge emphasis, edge, emboss, natural)", RunFixedFilter},
      {"custom", "C1,...,C25 DIVISOR OFFSET", RunCustomFilter},
  };
}

}  // namespace kavora::batch
