// Fuzz target for the signed decimal reader and the custom filter fields.
// The input is split at line feeds into the 27 field texts; the fields are
// read into a matrix, shown again and read back (which must give the same
// matrix), and the matrix is applied to a small picture so that the
// sanitizers see the filter arithmetic with any coefficients.
#include <cstdint>
#include <cstring>
#include <string>

#include "image/image_block.h"
#include "image/memory_guard.h"
#include "ops/apply_filter.h"
#include "ops/panel_math/filter_cells.h"
#include "ops/parse_signed_decimal.h"
#include "platform/kernel/global_memory.h"
#include "tests/fuzz/fuzz_rules.h"

namespace {

void Require(bool condition, const char* what) { fuzz::Require(condition, "decimal fields", what); }

kavora::FilterCellTexts SplitFields(const std::string& text) {
  kavora::FilterCellTexts fields;
  std::size_t k = 0;
  for (const char c : text) {
    if (c == '\n') {
      if (++k == fields.size()) break;
    } else {
      fields[k] += c;
    }
  }
  return fields;
}

// Every whole text reads as a number that reads back the same when written.
void CheckDecimal(const std::string& text) {
  const std::int32_t value = kavora::ParseSignedDecimal(text.c_str());
  Require(kavora::ParseSignedDecimal(std::to_string(value).c_str()) == value, "a number reads back");
}

void ApplyToPicture(kavora::FilterMatrix matrix) {
  win::ScopedGlobalHeap heap;
  const kavora::ImageBlock image = kavora::CreateImage(7, 6);
  Require(image != 0, "the picture is made");
  kavora::ImageRegion region{image, 1, 1, 6, 5};
  kavora::ApplyFilter(region, matrix);
  kavora::GmemFree(image);
  Require(heap.heap().BlockCount() == 0, "nothing left allocated");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckDecimal(text);
  kavora::FilterMatrix matrix{};
  const int status = kavora::ReadFilterCells(matrix, SplitFields(text));
  Require(status == kavora::kFilterCellsReady || status == kavora::kFilterCellsNoDivisor ||
              status == kavora::kFilterCellsNoData,
          "a known result");
  kavora::FilterMatrix shown = matrix;
  kavora::FilterMatrix again{};
  Require(kavora::ReadFilterCells(again, kavora::ShowFilterCells(shown)) == status, "the same result read back");
  Require(std::memcmp(&again, &matrix, sizeof matrix) == 0, "the same matrix read back");
  if (status == kavora::kFilterCellsReady) ApplyToPicture(matrix);
  return 0;
}
