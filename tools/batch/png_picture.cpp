#include "tools/batch/png_picture.h"

#include <png.h>

#include <cstring>

#include "image/image_lock.h"

namespace kavora::batch {
namespace {

// libpng's errors end the decoding through its jump; the text is kept as
// the reason. Warnings are not shown.
[[noreturn]] void Fail(png_structp png, png_const_charp message) {
  auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
  *reason = message;
  png_longjmp(png, 1);
}
void Ignore(png_structp, png_const_charp) {}

// Asks libpng for 8-bit RGBA rows whatever the file holds.
void RequestRgba(png_structp png, png_infop info) {
  const int type = png_get_color_type(png, info);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
  png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

std::uint8_t OverBlack(std::uint8_t channel, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// The RGBA rows (top first) into the image's stored BGR rows.
bool StoreRows(ImageBlock image, const std::vector<png_byte>& rgba, std::size_t width) {
  const ImageLock lock(image);
  if (!lock.Locked()) return false;
  const PixelCursor& cursor = lock.Cursor();
  for (int y = 0; y < cursor.height; ++y) {
    const png_byte* from = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    std::uint8_t* to = ImageRow(cursor, y);
    for (std::size_t x = 0; x < width; ++x, from += 4, to += 3) {
      to[0] = OverBlack(from[2], from[3]);
      to[1] = OverBlack(from[1], from[3]);
      to[2] = OverBlack(from[0], from[3]);
    }
  }
  return true;
}

// A file's pixels as 8-bit RGBA rows, top first. Kept by the caller of
// DecodeRgba, outside the frame that libpng's error jump returns to.
struct RgbaRows {
  std::vector<png_byte> bytes;
  std::vector<png_bytep> rows;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
};

// Reads the whole file into decoded; false with libpng's reason.
bool DecodeRgba(std::FILE* file, RgbaRows& decoded, std::string& reason) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reason, Fail, Ignore);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    reason = "no memory for the PNG reader";
    return false;
  }
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    // Larger pictures are refused before any pixel memory is asked for.
    png_set_user_limits(png, kMaxImageWidth, kMaxImageHeight);
    png_read_info(png, info);
    RequestRgba(png, info);
    decoded.width = png_get_image_width(png, info);
    decoded.height = png_get_image_height(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(decoded.width) * 4;
    decoded.bytes.resize(rowBytes * decoded.height);
    decoded.rows.resize(decoded.height);
    for (png_uint_32 y = 0; y < decoded.height; ++y) decoded.rows[y] = decoded.bytes.data() + y * rowBytes;
    png_read_image(png, decoded.rows.data());
    png_read_end(png, nullptr);
    ok = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t count) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + count);
}

void NoFlush(png_structp) {}

}  // namespace

bool IsPngSignature(const std::uint8_t* bytes, std::size_t count) {
  return count >= kPngSignatureBytes && png_sig_cmp(bytes, 0, kPngSignatureBytes) == 0;
}

ImageBlock ReadPngPicture(std::FILE* file, std::string& reason) {
  RgbaRows decoded;
  if (!DecodeRgba(file, decoded, reason)) {
    reason = "damaged or refused PNG file (" + reason + ")";
    return 0;
  }
  ImageBlock image = CreateImage(static_cast<std::int16_t>(decoded.width), static_cast<std::int16_t>(decoded.height));
  if (image == 0 || !StoreRows(image, decoded.bytes, decoded.width)) {
    FreeImageIfAny(image);
    reason = "no memory for the picture";
    return 0;
  }
  return image;
}

bool EncodePngPicture(ImageBlock image, std::vector<std::uint8_t>& bytes, std::string& reason) {
  const ImageLock lock(image);
  if (!lock.Locked()) {
    reason = "the picture cannot be read";
    return false;
  }
  const PixelCursor& cursor = lock.Cursor();
  // A 16-bit picture (a 16-bit BMP is kept at its depth) has rows of two
  // bytes a pixel, not the three the PNG rows are taken from.
  if (cursor.bitsPerPixel != 24) {
    reason = "a " + std::to_string(cursor.bitsPerPixel) + "-bit picture is written as BMP only";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, Fail, Ignore);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    reason = "no memory for the PNG writer";
    return false;
  }
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(cursor.width), static_cast<png_uint_32>(cursor.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The stored rows are blue, green, red, the lowest row first.
    png_set_bgr(png);
    for (int y = 0; y < cursor.height; ++y) png_write_row(png, ImageRow(cursor, y));
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return ok;
}

}  // namespace kavora::batch
