/*
 * Converts between surfaces and 8-bit RGB or RGBA PNG files through libpng, one row at a time
 * through a byte buffer. On an error libpng calls Fail, which jumps back to the setjmp of the
 * running call; control then falls through to the common cleanup with ok still false. The reader
 * builds a local surface and hands it over only on success, so a failed read leaves the caller's
 * surface as it was.
 */
#include "platform/gdi/png_file.h"

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

namespace win {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Failures are reported by the return value, not printed.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Returning lets libpng carry on after a warning; only errors end the call.
void Ignore(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const Surface& surface, const std::string& path, PngAlpha alpha) {
  if (surface.width <= 0 || surface.height <= 0) return false;
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
  // Stays null when either creation fails, so the single test below covers both cases.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // volatile: kept across the setjmp; copied once it has returned.
  const volatile int channelCount = alpha == PngAlpha::Keep ? 4 : 3;
  // Allocated before the setjmp, so a jump out of libpng does not skip its destructor.
  std::vector<png_byte> row(static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(channelCount));
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    const int channels = channelCount;
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width), static_cast<png_uint_32>(surface.height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height; ++y) {
      const std::uint32_t* pixels = surface.Row(y);
      for (int x = 0; x < surface.width; ++x) {
        png_byte* p = row.data() + static_cast<std::ptrdiff_t>(x) * channels;
        // Pixel 0x80204060 gives the bytes 0x20, 0x40, 0x60, followed by 0x80 when alpha is kept.
        p[0] = static_cast<png_byte>(pixels[x] >> 16);
        p[1] = static_cast<png_byte>(pixels[x] >> 8);
        p[2] = static_cast<png_byte>(pixels[x]);
        if (channels == 4) p[3] = static_cast<png_byte>(pixels[x] >> 24);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  // The flush brings a late write error, such as a full disk, into the result; FileCloser discards
  // what fclose returns.
  return ok && std::fflush(file.get()) == 0;
}

bool ReadPng(const std::string& path, Surface& surface, PngAlpha alpha) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Volatile because it changes after the setjmp and is read after a possible jump back.
  volatile bool ok = false;
  Surface result;
  std::vector<png_byte> row;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file.get());
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    // Palette, grey and 16-bit files are refused, not converted. The size limit also keeps the
    // casts to int below in range.
    if (depth == 8 && (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA) && width <= 32767 &&
        height <= 32767) {
      const png_uint_32 channels = type == PNG_COLOR_TYPE_RGB ? 3 : 4;
      result = MakeSurface(static_cast<int>(width), static_cast<int>(height));
      row.resize(static_cast<std::size_t>(width) * channels);
      for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, row.data(), nullptr);
        std::uint32_t* pixels = result.Row(static_cast<int>(y));
        for (png_uint_32 x = 0; x < width; ++x) {
          const png_byte* p = row.data() + x * channels;
          // An RGB file has no fourth byte, so Keep makes its pixels opaque: bytes 0x20, 0x40,
          // 0x60 become 0xFF204060, and with Drop 0x00204060.
          const std::uint32_t a = alpha == PngAlpha::Drop ? 0 : channels == 4 ? p[3] : 0xFF;
          pixels[x] =
              (a << 24) | (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
        }
      }
      ok = true;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (ok) surface = std::move(result);
  return ok;
}

}  // namespace win
