// PNG files for the tests of kavora-batch, made and read through libpng
// directly (not through the tool): any colour type, bit depth, palette and
// transparency, interlaced or not; and the 8-bit RGB pixels of a file.
#pragma once

#include <png.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "image/image_block.h"

namespace kavora::testing {

// What a test PNG holds: its size, colour type, depth and samples.
struct PngLayout {
  int width = 0;
  int height = 0;
  int colourType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<png_color> palette;  // PLTE, for PNG_COLOR_TYPE_PALETTE
  std::vector<png_byte> alphas;    // tRNS of the palette entries
  // The samples of pixel (x, y), one per channel, at bitDepth bits.
  std::function<std::vector<unsigned>(int x, int y)> samples;
};

// An 8-bit RGB file of the image's pixels (PixelsOf order).
inline PngLayout RgbLayoutOf(std::vector<std::int32_t> pixels, int width, int height) {
  PngLayout layout;
  layout.width = width;
  layout.height = height;
  layout.samples = [pixels = std::move(pixels), width](int x, int y) {
    const std::int32_t c = pixels[static_cast<std::size_t>(y * width + x)];
    return std::vector<unsigned>{static_cast<unsigned>(ColourRed(c)), static_cast<unsigned>(ColourGreen(c)),
                                 static_cast<unsigned>(ColourBlue(c))};
  };
  return layout;
}

// One row of the picture packed as the file stores it (big-endian 16-bit
// samples, sub-byte samples from the high bits).
inline std::vector<png_byte> PackedRow(const PngLayout& layout, int y) {
  std::vector<png_byte> row;
  unsigned bits = 0;
  int filled = 0;
  for (int x = 0; x < layout.width; ++x) {
    for (unsigned sample : layout.samples(x, y)) {
      if (layout.bitDepth == 16) {
        row.push_back(static_cast<png_byte>(sample >> 8));
        row.push_back(static_cast<png_byte>(sample));
      } else if (layout.bitDepth == 8) {
        row.push_back(static_cast<png_byte>(sample));
      } else {
        bits = (bits << layout.bitDepth) | sample;
        filled += layout.bitDepth;
        if (filled == 8) {
          row.push_back(static_cast<png_byte>(bits));
          bits = 0;
          filled = 0;
        }
      }
    }
  }
  if (filled > 0) row.push_back(static_cast<png_byte>(bits << (8 - filled)));
  return row;
}

inline bool WriteTestPng(const std::string& path, const PngLayout& layout) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::vector<png_byte>> rows;
  for (int y = 0; y < layout.height; ++y) rows.push_back(PackedRow(layout, y));
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
                 layout.bitDepth, layout.colourType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
      png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.alphas.empty())
      png_set_tRNS(png, info, layout.alphas.data(), static_cast<int>(layout.alphas.size()), nullptr);
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && ok;
}

// The file's pixels as 8-bit RGB (MakeColour), row by row from the top,
// read with libpng's simplified reader; empty when it cannot be read.
inline std::vector<std::int32_t> PngPixels(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  std::vector<std::int32_t> pixels;
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    pixels.push_back(MakeColour(bytes[i], bytes[i + 1], bytes[i + 2]));
  return pixels;
}

}  // namespace kavora::testing
