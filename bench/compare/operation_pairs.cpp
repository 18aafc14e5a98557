#include "bench/compare/operation_pairs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "huetab/gamma_table_record.h"
#include "huetab/huetab.h"
#include "ops/apply_filter.h"
#include "ops/dither_region.h"

namespace kavora::bench {
namespace {

// The per-channel lookup matrix of a gamma table record (B, G, R order).
cv::Mat LookupOfRecord(const GammaTableRecord& record) {
  cv::Mat lut(1, 256, CV_8UC3);
  for (int v = 0; v < 256; ++v) {
    lut.at<cv::Vec3b>(0, v) =
        cv::Vec3b(static_cast<std::uint8_t>(record.blue[v] & 0xFF), static_cast<std::uint8_t>(record.green[v] & 0xFF),
                  static_cast<std::uint8_t>(record.red[v] & 0xFF));
  }
  return lut;
}

// The filter record's coefficients over its divisor, as a float kernel.
cv::Mat KernelOfRecord(const FilterMatrix& f, int size) {
  cv::Mat kernel(size, size, CV_32F);
  int radius = size / 2;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      kernel.at<float>(dy + radius, dx + radius) =
          static_cast<float>(f.coefficients[CoefficientIndex(dx, dy)]) / static_cast<float>(f.divisor);
  return kernel;
}

// Dither thresholds on the grey scale: white where grey >= 16 t, tiled over
// the image (made once, outside the timing).
cv::Mat TiledThresholds(const DitherPattern& pattern, cv::Size size) {
  cv::Mat tile(pattern.size, pattern.size, CV_8U);
  for (int i = 0; i < pattern.size; ++i)
    for (int j = 0; j < pattern.size; ++j)
      tile.at<std::uint8_t>(i, j) =
          static_cast<std::uint8_t>(16 * pattern.thresholds[static_cast<std::size_t>(8 * i + j)]);
  cv::Mat tiled;
  cv::repeat(tile, (size.height + pattern.size - 1) / pattern.size, (size.width + pattern.size - 1) / pattern.size,
             tiled);
  return tiled(cv::Rect(0, 0, size.width, size.height)).clone();
}

// OpenCV's filter with the record's kernel.
std::function<void()> OpenCvFilter(Workspace& w, int number, int size) {
  cv::Mat kernel = KernelOfRecord(*FixedFilterRecord(number), size);
  return [&w, kernel] { cv::filter2D(w.largeSource, w.output, -1, kernel); };
}

// Flushes the file to the disk, as the project's save does before its
// rename; false when it cannot.
bool FlushFile(const std::string& name) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool flushed = ::fsync(fd) == 0;
  return ::close(fd) == 0 && flushed;
}

// OpenCV's reading and writing of the picture's BMP file; the writing is
// given the project's flush and rename, so that both sides do the same work
// on the disk.
void AddOpenCvFiles(std::map<std::string, std::function<void()>>& openCv, Workspace& w) {
  openCv["ReadBmpFile"] = [&w] { w.output = cv::imread(w.bmpFile, cv::IMREAD_COLOR); };
  openCv["WriteBmpFile"] = [&w] {
    const std::string temporary = w.openCvWrite + ".new.bmp";
    if (cv::imwrite(temporary, w.largeSource) && FlushFile(temporary))
      std::rename(temporary.c_str(), w.openCvWrite.c_str());
  };
}

// OpenCV's nearest equivalent of each project operation, by its name.
std::map<std::string, std::function<void()>> OpenCvOperations(Workspace& w) {
  std::map<std::string, std::function<void()>> openCv;
  openCv["InvertRegion"] = [&w] { cv::bitwise_not(w.largeSource, w.output); };
  openCv["GrayRegion"] = [&w] {
    thread_local cv::Mat grey;
    cv::cvtColor(w.largeSource, grey, cv::COLOR_BGR2GRAY);
    cv::cvtColor(grey, w.output, cv::COLOR_GRAY2BGR);
  };
  GammaTableRecord gamma;
  D_GETGAMMATB(150, &gamma);
  cv::Mat lut = LookupOfRecord(gamma);
  openCv["ApplyToneTable"] = [&w, lut] { cv::LUT(w.largeSource, lut, w.output); };
  openCv["blur 3x3"] = OpenCvFilter(w, kBlurFilter, 3);
  openCv["natural 5x5"] = OpenCvFilter(w, kNaturalFilter, 5);
  openCv["MirrorYImage"] = [&w] { cv::flip(w.largeSource, w.output, 1); };
  openCv["MirrorXImage"] = [&w] { cv::flip(w.largeSource, w.output, 0); };
  openCv["ScaleImage up"] = [&w] {
    cv::resize(w.smallSource, w.output, cv::Size(w.width, w.height), 0, 0, cv::INTER_LINEAR);
  };
  openCv["ScaleImage down"] = [&w] {
    thread_local cv::Mat reduced;
    cv::resize(w.largeSource, reduced, cv::Size(w.smallWidth, w.smallHeight), 0, 0, cv::INTER_LINEAR);
  };
  cv::Mat thresholds = TiledThresholds(*BuiltInDitherPattern(2), w.largeSource.size());
  openCv["DitherRegion 2"] = [&w, thresholds] {
    thread_local cv::Mat grey;
    thread_local cv::Mat white;
    cv::cvtColor(w.largeSource, grey, cv::COLOR_BGR2GRAY);
    cv::compare(grey, thresholds, white, cv::CMP_GE);
    cv::merge(std::vector<cv::Mat>{white, white, white}, w.output);
  };
  openCv["YshTone"] = [&w] {
    thread_local cv::Mat linear;
    thread_local cv::Mat hsv;
    thread_local cv::Mat back;
    w.largeSource.convertTo(linear, CV_32F, 1.0 / 255);
    cv::cvtColor(linear, hsv, cv::COLOR_BGR2HSV_FULL);
    cv::cvtColor(hsv, back, cv::COLOR_HSV2BGR_FULL);
    back.convertTo(w.output, CV_8U, 255);
  };
  AddOpenCvFiles(openCv, w);
  return openCv;
}

}  // namespace

std::vector<OperationPair> MakeOperationPairs(Workspace& w) {
  std::map<std::string, std::function<void()>> openCv = OpenCvOperations(w);
  std::vector<OperationPair> pairs;
  for (ProjectOperation& operation : MakeProjectOperations(w)) {
    std::function<void()> counterpart = openCv.at(operation.name);
    pairs.push_back({std::move(operation), std::move(counterpart)});
  }
  return pairs;
}

}  // namespace kavora::bench
