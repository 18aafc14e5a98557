/*
 * Maps each destination position of an axis to two neighbouring source positions and a fraction,
 * then turns the samples of a row's columns into byte offsets and weights for the blends. The
 * scale is a whole percentage, from which both the sample positions and the denominator of their
 * fractions follow. The byte windows are built from the finished offsets, so they come after the
 * loop that fills these.
 */
#include "ops/scale_samples.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kavora::scaling {
namespace {

int AxisPercentage(int destination, int source) {
  // The cast drops the fraction: 200 from 300 gives 66, hence a factor of 100 / 66 = 1.515 and not
  // 1.5.
  return static_cast<int>(static_cast<double>(destination) / source * 100);
}

// The axis factor: source pixels per destination pixel, from the integer
// percentage; 0 and 100 mean the axis is not scaled.
double AxisFactor(int destination, int source) {
  int percentage = AxisPercentage(destination, source);
  return percentage == 0 || percentage == 100 ? 1.0 : 100.0 / percentage;
}

// Runs of sixteen values from value 0 with their windows, while they fit
// in 128 bytes (see ColumnWeights::windowStarts).
void AddWindows(ColumnWeights& w) {
  constexpr std::size_t kRunValues = 16;
  // The highest P0 offset whose P1, three bytes on, is still in the window: 124 + 3 = 127.
  constexpr int kLastP0Offset = 128 - 1 - 3;
  const std::size_t values = 3 * w.first.size();
  for (std::size_t from = 0; from + kRunValues <= values; from += kRunValues) {
    const int start = w.first[from / 3];
    const int reach = w.first[(from + kRunValues - 1) / 3] + 2 - start;
    // Stopping at the first run that is too wide keeps run r at index r of windowStarts.
    if (reach > kLastP0Offset) return;
    w.windowStarts.push_back(start);
    for (std::size_t v = from; v < from + kRunValues; ++v)
      w.windowOffsets.push_back(static_cast<std::uint8_t>(w.first[v / 3] + static_cast<int>(v % 3) - start));
  }
}

}  // namespace

std::vector<Sample> AxisSamples(int destination, int source) {
  double factor = AxisFactor(destination, source);
  int halfSource = source / 2;
  int halfDestination = destination / 2;
  std::vector<Sample> samples(static_cast<std::size_t>(destination));
  for (int j = -halfDestination; j < destination - halfDestination; ++j) {
    // With 200 from 300, j = -100 gives u = -151.52. The floor, -152, keeps the fraction in [0,
    // 1), here 0.48; position 150 - 152 = -2 then clamps both neighbours to 0.
    double u = j * factor;
    double whole = std::floor(u);
    int at = halfSource + static_cast<int>(whole);
    Sample& s = samples[static_cast<std::size_t>(j + halfDestination)];
    s.first = std::clamp(at, 0, source - 1);
    s.second = std::clamp(at + 1, 0, source - 1);
    s.fraction = u - whole;
  }
  return samples;
}

int AxisDenominator(int destination, int source) {
  int percentage = AxisPercentage(destination, source);
  // For 66 percent the common factor is 2, so the denominator is 33.
  return percentage == 0 || percentage == 100 ? 1 : percentage / std::gcd(percentage, 100);
}

ColumnWeights MakeColumnWeights(const std::vector<Sample>& columns, bool withFloats) {
  std::size_t n = columns.size();
  std::size_t floats = withFloats ? 3 * n : 0;
  // The initializers follow the field order of ColumnWeights; swapping two of the same type would
  // still compile.
  ColumnWeights w{std::vector<int>(n),        std::vector<int>(n),        std::vector<double>(n),
                  std::vector<double>(n),     std::vector<double>(3 * n), std::vector<double>(3 * n),
                  std::vector<float>(floats), std::vector<float>(floats)};
  for (std::size_t c = 0; c < n; ++c) {
    const Sample& s = columns[c];
    w.first[c] = 3 * s.first;
    w.second[c] = 3 * s.second;
    w.keep[c] = 1 - s.fraction;
    w.take[c] = s.fraction;
    for (std::size_t k = 0; k < 3; ++k) {
      w.keepValues[3 * c + k] = w.keep[c];
      w.takeValues[3 * c + k] = w.take[c];
    }
    if (withFloats)
      for (std::size_t k = 0; k < 3; ++k) {
        w.keepFloats[3 * c + k] = static_cast<float>(w.keep[c]);
        w.takeFloats[3 * c + k] = static_cast<float>(w.take[c]);
      }
  }
  // Positions grow with the column, so the clamped ones lie before and
  // after the paired ones.
  if (HasAvx512Vbmi()) AddWindows(w);
  auto paired = [](const Sample& s) { return s.second == s.first + 1; };
  auto from = std::find_if(columns.begin(), columns.end(), paired);
  auto to = std::find_if_not(from, columns.end(), paired);
  // With no paired column, as for a source one pixel wide, both ends equal the column count and
  // the range is empty.
  w.pairedFrom = static_cast<int>(from - columns.begin());
  w.pairedTo = static_cast<int>(to - columns.begin());
  return w;
}

}  // namespace kavora::scaling
