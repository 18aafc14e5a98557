#include "ops/scale_image.h"

#include <algorithm>
#include <vector>

#include "ops/locked_pair.h"
#include "image/parallel_rows.h"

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

// The horizontal blends (1 - fx)·P0 + fx·P1 of one source row for every
// destination column, three channels each. A missing pixel counts as 0, so
// a missing row and a column mapped outside the source give zeros.
void BlendSourceRow(const PixelCursor& from, int sourceRow, const std::vector<Sample>& columns,
                    std::vector<double>& blends) {
  if (sourceRow >= from.height) {
    std::fill(blends.begin(), blends.end(), 0.0);
    return;
  }
  static const std::uint8_t kBlack[3] = {};
  const std::uint8_t* row = ImageRow(from, sourceRow);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const Sample& col = columns[c];
    double* out = &blends[3 * c];
    if (col.first < 0) {
      out[0] = out[1] = out[2] = 0.0;
      continue;
    }
    const std::uint8_t* a = row + 3 * col.first;
    const std::uint8_t* b = col.second ? a + 3 : kBlack;
    double fx = col.fraction;
    for (int k = 0; k < 3; ++k) out[k] = (1 - fx) * a[k] + fx * b[k];
  }
}

// The blends of the last two source rows a band used: consecutive
// destination rows mostly share their source rows.
class SourceRowBlends {
 public:
  SourceRowBlends(const PixelCursor& from, const std::vector<Sample>& columns) : from_(from), columns_(columns) {
    for (auto& s : slots_) s.values.resize(3 * columns.size());
  }
  // The blends of source row r, keeping those of row keep if cached.
  const std::vector<double>& Get(int r, int keep) {
    for (auto& s : slots_)
      if (s.row == r) return s.values;
    Slot& slot = slots_[0].row == keep ? slots_[1] : slots_[0];
    BlendSourceRow(from_, r, columns_, slot.values);
    slot.row = r;
    return slot.values;
  }

 private:
  struct Slot {
    int row = -1;
    std::vector<double> values;
  };
  const PixelCursor& from_;
  const std::vector<Sample>& columns_;
  Slot slots_[2];
};

// Destination row y: ((1 - fx)·P00 + fx·P10)·(1 - fy) + fy·((1 - fx)·P01 + fx·P11)
// per channel, truncated and clamped; black where the row maps outside.
void ScaleRow(const PixelCursor& to, SourceRowBlends& blends, std::size_t columnCount, const Sample& row, int y) {
  std::uint8_t* out = ImageRow(to, y);
  std::size_t n = 3 * columnCount;
  if (row.first < 0) {
    std::fill(out, out + n, 0);
    return;
  }
  const std::vector<double>& upper = blends.Get(row.first, row.first + 1);
  const std::vector<double>& lower = blends.Get(row.first + 1, row.first);
  double fy = row.fraction;
  for (std::size_t i = 0; i < n; ++i) {
    auto v = static_cast<int>(upper[i] * (1 - fy) + fy * lower[i]);
    out[i] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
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
        SourceRowBlends blends(from, columns);
        for (int y = first; y < last; ++y) ScaleRow(to, blends, columns.size(), rows[static_cast<std::size_t>(y)], y);
      });
    }
  });
}

}  // namespace kavora
