// D_GETGAMMATB: a gamma table by integer interpolation between the stored
// curves. No floating point at run time.
#include <algorithm>
#include <cstdint>

#include "huetab/huetab.h"
#include "huetab/stored_curves.h"

namespace huetab {
namespace {

constexpr std::int16_t kIdentityKey = 100;

// The two work tables of one call: lower curve (and result), upper curve.
struct WorkTables {
  std::uint16_t lower[256];
  std::uint16_t upper[256];
};

// Copies the curve for key (a multiple of 10) into table; 0 when there is
// no such curve.
int FetchCurve(std::int16_t key, std::uint16_t* table) {
  if (key == kIdentityKey) {
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint16_t>(i);
    return 1;
  }
  for (const CurveDirectoryEntry* pair = kCurveDirectory; pair->key != 0; ++pair) {
    if (pair->key == key) {
      std::copy(pair->curve, pair->curve + 256, table);
      return 1;
    }
  }
  return 0;
}

// lower[i] = A + ((B - A) * fraction) / 10 in signed 16-bit arithmetic.
void Interpolate(WorkTables& tables, std::int16_t fraction) {
  for (int i = 0; i < 256; ++i) {
    const auto a = static_cast<std::int16_t>(tables.lower[i]);
    const auto b = static_cast<std::int16_t>(tables.upper[i]);
    const auto product = static_cast<std::int16_t>((b - a) * fraction);
    tables.lower[i] = static_cast<std::uint16_t>(a + product / 10);
  }
}

}  // namespace
}  // namespace huetab

std::int16_t D_GETGAMMATB(std::int16_t gamma100, HuetabGammaTableRecord* record) {
  using namespace huetab;
  if (gamma100 == kIdentityKey || gamma100 < 10 || gamma100 > 300) return 0;
  const auto lowerKey = static_cast<std::int16_t>((gamma100 / 10) * 10);
  const auto fraction = static_cast<std::int16_t>(gamma100 % 10);
  WorkTables workTables;
  if (!FetchCurve(lowerKey, workTables.lower)) return 0;
  if (fraction != 0) {
    if (!FetchCurve(static_cast<std::int16_t>(lowerKey + 10), workTables.upper)) return 0;
    Interpolate(workTables, fraction);
  }
  std::copy(workTables.lower, workTables.lower + 256, record->red);
  std::copy(workTables.lower, workTables.lower + 256, record->green);
  std::copy(workTables.lower, workTables.lower + 256, record->blue);
  record->type = gamma100 > kIdentityKey ? HUETAB_BRIGHTEN : HUETAB_DARKEN;
  return 1;
}
