#include "bench/compare/operation_pairs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "huetab/gamma_table_record.h"
#include "huetab/huetab.h"
#include "image/bmp_file.h"
#include "ops/apply_filter.h"
#include "ops/dither_region.h"
#include "ops/point_operations.h"
#include "ops/scale_image.h"
#include "ops/ysh_tone.h"
#include "ops/panel_math/apply_tone_table.h"

namespace kavora::bench {
namespace {

ImageRegion WholeImage(const Workspace& w, ImageBlock image) {
  return {image, 0, 0, static_cast<std::int16_t>(w.width), static_cast<std::int16_t>(w.height)};
}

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

// An operation that changes the working image in place.
OperationPair InPlace(Workspace& w, std::string name, std::function<void()> project, std::function<void()> openCv) {
  return {std::move(name), [&w] { w.RestoreWorking(); }, std::move(project),
          [&w] { return Workspace::Digest(w.working); }, std::move(openCv)};
}

void AddFilterPair(std::vector<OperationPair>& pairs, Workspace& w, const char* name, int number, int size) {
  FilterMatrix record = *FixedFilterRecord(number);
  cv::Mat kernel = KernelOfRecord(record, size);
  pairs.push_back(InPlace(
      w, name, [&w, record]() mutable { ApplyFilter(WholeImage(w, w.working), record); },
      [&w, kernel] { cv::filter2D(w.largeSource, w.output, -1, kernel); }));
}

// Flushes the file to the disk, as the project's save does before its
// rename; false when it cannot.
bool FlushFile(const std::string& name) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool flushed = ::fsync(fd) == 0;
  return ::close(fd) == 0 && flushed;
}

// The digest of the pixels of a BMP file as the project reads it.
std::uint64_t DigestOfFile(Workspace& w, const std::string& name) {
  std::uint16_t kind = 0;
  FreeImageIfAny(w.fileImage);
  w.fileImage = ReadBmpFile(name.c_str(), kind);
  return Workspace::Digest(w.fileImage);
}

// Reading the picture's BMP file (in the page cache after the first run),
// and writing it. The project's save replaces the file whole: a temporary
// file in the same folder, flushed to the disk, renamed over the old one.
// The OpenCV side is given the same flush and rename, so that both sides
// do the same work on the disk.
void AddFilePairs(std::vector<OperationPair>& pairs, Workspace& w) {
  pairs.push_back({"ReadBmpFile", [&w] { FreeImageIfAny(w.fileImage); },
                   [&w] {
                     std::uint16_t kind = 0;
                     w.fileImage = ReadBmpFile(w.bmpFile.c_str(), kind);
                   },
                   [&w] { return Workspace::Digest(w.fileImage); },
                   [&w] { w.output = cv::imread(w.bmpFile, cv::IMREAD_COLOR); }});
  auto pending = std::make_shared<ImageBlock>(0);
  pairs.push_back({"WriteBmpFile", [&w, pending] { *pending = DuplicateImage(w.pristine); },
                   [&w, pending] { WriteBmpFile(w.projectWrite.c_str(), *pending); },
                   [&w] { return DigestOfFile(w, w.projectWrite); },
                   [&w] {
                     const std::string temporary = w.openCvWrite + ".new.bmp";
                     if (cv::imwrite(temporary, w.largeSource) && FlushFile(temporary))
                       std::rename(temporary.c_str(), w.openCvWrite.c_str());
                   }});
}

}  // namespace

std::vector<OperationPair> MakeOperationPairs(Workspace& w) {
  std::vector<OperationPair> pairs;
  pairs.push_back(InPlace(
      w, "InvertRegion", [&w] { InvertRegion(WholeImage(w, w.working)); },
      [&w] { cv::bitwise_not(w.largeSource, w.output); }));
  pairs.push_back(InPlace(
      w, "GrayRegion", [&w] { GrayRegion(WholeImage(w, w.working)); },
      [&w] {
        thread_local cv::Mat grey;
        cv::cvtColor(w.largeSource, grey, cv::COLOR_BGR2GRAY);
        cv::cvtColor(grey, w.output, cv::COLOR_GRAY2BGR);
      }));

  auto gamma = std::make_shared<GammaTableRecord>();
  D_GETGAMMATB(150, gamma.get());
  cv::Mat lut = LookupOfRecord(*gamma);
  pairs.push_back(InPlace(
      w, "ApplyToneTable", [&w, gamma] { ApplyToneTable(WholeImage(w, w.working), *gamma); },
      [&w, lut] { cv::LUT(w.largeSource, lut, w.output); }));

  AddFilterPair(pairs, w, "blur 3x3", kBlurFilter, 3);
  AddFilterPair(pairs, w, "natural 5x5", kNaturalFilter, 5);

  pairs.push_back(InPlace(
      w, "MirrorYImage", [&w] { MirrorYImage(w.working); }, [&w] { cv::flip(w.largeSource, w.output, 1); }));
  pairs.push_back(InPlace(
      w, "MirrorXImage", [&w] { MirrorXImage(w.working); }, [&w] { cv::flip(w.largeSource, w.output, 0); }));

  pairs.push_back(
      {"ScaleImage up", [] {}, [&w] { ScaleImage(w.largeDestination, w.small); },
       [&w] { return Workspace::Digest(w.largeDestination); },
       [&w] { cv::resize(w.smallSource, w.output, cv::Size(w.width, w.height), 0, 0, cv::INTER_LINEAR); }});
  pairs.push_back({"ScaleImage down", [] {}, [&w] { ScaleImage(w.smallDestination, w.pristine); },
                   [&w] { return Workspace::Digest(w.smallDestination); },
                   [&w] {
                     thread_local cv::Mat reduced;
                     cv::resize(w.largeSource, reduced, cv::Size(w.smallWidth, w.smallHeight), 0, 0, cv::INTER_LINEAR);
                   }});

  const DitherPattern* bayer = BuiltInDitherPattern(2);
  cv::Mat thresholds = TiledThresholds(*bayer, w.largeSource.size());
  pairs.push_back(InPlace(
      w, "DitherRegion 2", [&w, bayer] { DitherRegion(WholeImage(w, w.working), *bayer); },
      [&w, thresholds] {
        thread_local cv::Mat grey;
        thread_local cv::Mat white;
        cv::cvtColor(w.largeSource, grey, cv::COLOR_BGR2GRAY);
        cv::compare(grey, thresholds, white, cv::CMP_GE);
        cv::merge(std::vector<cv::Mat>{white, white, white}, w.output);
      }));

  pairs.push_back(InPlace(
      w, "YshTone", [&w] { YshTone(WholeImage(w, w.working), 100, 150, 30); },
      [&w] {
        thread_local cv::Mat linear;
        thread_local cv::Mat hsv;
        thread_local cv::Mat back;
        w.largeSource.convertTo(linear, CV_32F, 1.0 / 255);
        cv::cvtColor(linear, hsv, cv::COLOR_BGR2HSV_FULL);
        cv::cvtColor(hsv, back, cv::COLOR_HSV2BGR_FULL);
        back.convertTo(w.output, CV_8U, 255);
      }));
  AddFilePairs(pairs, w);
  return pairs;
}

}  // namespace kavora::bench
