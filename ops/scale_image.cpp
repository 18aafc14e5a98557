#include "ops/scale_image.h"

#include <vector>

#include "ops/locked_pair.h"
#include "ops/parallel_rows.h"

namespace kavora {
namespace {

// One destination column (or row) mapped onto the source axis.
struct Sample {
  int first = 0;        // source position of P00, or -1 when the sample is black
  bool second = false;  // whether the neighbour at first + 1 exists
  double fraction = 0;
};

// The axis factor: source pixels per destination pixel, from the integer
// percentage; 0 and 100 mean the axis is not scaled.
double AxisFactor(int destination, int source) {
  auto percentage = static_cast<int>(static_cast<double>(destination) / source * 100);
  return percentage == 0 || percentage == 100 ? 1.0 : 100.0 / percentage;
}

std::vector<Sample> AxisSamples(int destination, int source) {
  double factor = AxisFactor(destination, source);
  int halfSource = source / 2;
  int halfDestination = destination / 2;
  std::vector<Sample> samples(static_cast<std::size_t>(2 * halfDestination));
  for (int j = -halfDestination; j < halfDestination; ++j) {
    double u = j * factor;
    auto whole = static_cast<int>(u <= 0 ? u - 1 : u);
    Sample& s = samples[static_cast<std::size_t>(j + halfDestination)];
    s.fraction = u - whole;
    if (whole >= -halfSource && whole < halfSource) {
      s.first = halfSource + whole;
      s.second = s.first + 1 < source;
    } else {
      s.first = -1;
    }
  }
  return samples;
}

std::uint8_t Blend(double p00, double p10, double p01, double p11, double fx, double fy) {
  double v = ((1 - fx) * p00 + fx * p10) * (1 - fy) + fy * ((1 - fx) * p01 + fx * p11);
  auto n = static_cast<int>(v);
  return static_cast<std::uint8_t>(n < 0 ? 0 : n > 255 ? 255 : n);
}

void ScaleRow(const PixelCursor& to, const PixelCursor& from, const std::vector<Sample>& columns, const Sample& row,
              int y) {
  std::uint8_t* out = ImageRow(to, y);
  if (row.first < 0) {
    for (std::size_t c = 0; c < columns.size(); ++c) out[3 * c] = out[3 * c + 1] = out[3 * c + 2] = 0;
    return;
  }
  static const std::uint8_t kBlack[6] = {};
  const std::uint8_t* upper = ImageRow(from, row.first);
  const std::uint8_t* lower = row.second ? ImageRow(from, row.first + 1) : nullptr;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const Sample& col = columns[c];
    std::uint8_t* px = out + 3 * c;
    if (col.first < 0) {
      px[0] = px[1] = px[2] = 0;
      continue;
    }
    const std::uint8_t* a = upper + 3 * col.first;
    const std::uint8_t* b = col.second ? a + 3 : kBlack;
    const std::uint8_t* d = lower != nullptr ? lower + 3 * col.first : kBlack;
    const std::uint8_t* e = lower != nullptr && col.second ? d + 3 : kBlack;
    for (int k = 0; k < 3; ++k) px[k] = Blend(a[k], b[k], d[k], e[k], col.fraction, row.fraction);
  }
}

}  // namespace

int ScaleImage(ImageBlock destination, ImageBlock source) {
  return WithLockedPair(destination, source, [](const PixelCursor& to, const PixelCursor& from) {
    if (to.bitsPerPixel == 24 && from.bitsPerPixel == 24 && from.width > 0 && from.height > 0 && to.width > 0 &&
        to.height > 0) {
      std::vector<Sample> columns = AxisSamples(to.width, from.width);
      std::vector<Sample> rows = AxisSamples(to.height, from.height);
      ParallelRows(0, static_cast<int>(rows.size()), static_cast<long>(columns.size()), [&](int first, int last) {
        for (int y = first; y < last; ++y) ScaleRow(to, from, columns, rows[static_cast<std::size_t>(y)], y);
      });
    }
  });
}

}  // namespace kavora
