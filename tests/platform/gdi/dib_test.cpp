/*
 * Checks how device-independent bitmaps are drawn to a surface, turned into bitmaps and read back.
 * Block24 builds a 24-bit image in memory and can say what colour each position should show,
 * counted from the top, while its rows are stored from the bottom. The fixture starts with a grey
 * surface, so whatever is no longer grey has been drawn, and CountNot finds pixels outside the
 * expected area. Tests that draw more than once fill the surface with grey again in between where
 * old pixels would upset the checks.
 */
#include "platform/gdi/dib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi_test_support.h"

namespace win {
namespace {

// Its blue is 0x80 and that of the Block24 pixels is 0x40, so a drawn block pixel never counts as
// background.
constexpr std::uint32_t kGrey = 0x00808080;

// A 24-bit bottom-up block in memory: header then rows, each padded to 4
// bytes, and the pixel each (x, y from the top) should show.
struct Block24 {
  int width, height;
  std::vector<BYTE> bytes;  // header + pixels, as in a BMP file image after the file header

  // The 0xEE fill survives only in the padding bytes, since header and pixels overwrite the rest.
  // A reader that took padding for pixels would show it.
  Block24(int w, int h)
      : width(w), height(h), bytes(sizeof(BITMAPINFOHEADER) + DibRowBytes(w, 24) * static_cast<std::size_t>(h), 0xEE) {
    BITMAPINFOHEADER header;
    header.biWidth = w;
    header.biHeight = h;
    std::memcpy(bytes.data(), &header, sizeof(header));
    for (int y = 0; y < h; ++y) {
      // Rows are stored from the bottom up: image row 0 is the last in memory.
      BYTE* row = Bits() + static_cast<std::size_t>(h - 1 - y) * DibRowBytes(w, 24);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = Pixel(x, y);
        // A pixel is stored as blue, green, red, so its low byte comes first.
        row[3 * x] = static_cast<BYTE>(p);
        row[3 * x + 1] = static_cast<BYTE>(p >> 8);
        row[3 * x + 2] = static_cast<BYTE>(p >> 16);
      }
    }
  }
  // Red tells the column and green the row: (0, 0) is 0x00100140 and (2, 1) is 0x00300240. Red has
  // room for columns up to 14; at 15 it would run out of its byte.
  static std::uint32_t Pixel(int x, int y) {
    return 0x00100000u * static_cast<std::uint32_t>(x + 1) + 0x00000100u * static_cast<std::uint32_t>(y + 1) + 0x40u;
  }
  // A 24-bit block has no colour table here, so the pixels start right after the header.
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
  BYTE* Bits() { return bytes.data() + sizeof(BITMAPINFOHEADER); }
  const BYTE* Bits() const { return bytes.data() + sizeof(BITMAPINFOHEADER); }
};

class Dibs : public SurfaceTest {
 protected:
  Dibs() : SurfaceTest(16, 12, kGrey) {}
};

TEST_F(Dibs, BottomUpRowsLandTopDownWithPaddingSkipped) {
  const Block24 block(5, 4);  // 15 bytes per row, padded to 16
  // The whole block at (3, 2).
  EXPECT_EQ(SetDIBitsToDevice(dc_, 3, 2, 5, 4, 0, 0, 0, 4, block.Bits(), block.Info(), DIB_RGB_COLORS), 4);
  for (int y = 0; y < surface_.height; ++y) {
    for (int x = 0; x < surface_.width; ++x) {
      const bool inside = x >= 3 && x < 8 && y >= 2 && y < 6;
      EXPECT_EQ(At(x, y), inside ? Block24::Pixel(x - 3, y - 2) : kGrey) << x << "," << y;
    }
  }
}

TEST_F(Dibs, SourceRectanglesCountRowsFromTheBottom) {
  const Block24 block(6, 5);
  // Region (x 2, y 1, 3 x 2) of the image, as the display window draws it:
  // its row offset from the bottom is height - region height - region y.
  struct Case {
    int x, y, w, h, xSrc, ySrc;
  };
  // In the first case the region's row 1 becomes ySrc = 5 - 2 - 1 = 2. The second takes the bottom
  // row alone, and the third two whole columns at the right edge.
  for (const Case& c : {Case{0, 0, 3, 2, 2, 5 - 2 - 1}, Case{4, 3, 6, 1, 0, 0}, Case{1, 7, 2, 5, 4, 0}}) {
    FillSurfaceRect(surface_, SurfaceBounds(surface_), kGrey);
    SetDIBitsToDevice(dc_, c.x, c.y, static_cast<DWORD>(c.w), static_cast<DWORD>(c.h), c.xSrc, c.ySrc, 0, 5,
                      block.Bits(), block.Info(), DIB_RGB_COLORS);
    // Turns the offset from the bottom back into a row from the top: for ySrc 2 and height 2 it is
    // 5 - 2 - 2 = 1.
    const int top = 5 - c.ySrc - c.h;  // image row shown at the destination's top
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        EXPECT_EQ(At(c.x + x, c.y + y), Block24::Pixel(c.xSrc + x, top + y)) << x << "," << y;
      }
    }
    // Together with the loop above this proves that nothing outside the rectangle was drawn.
    EXPECT_EQ(CountNot(kGrey), c.w * c.h);
  }
}

TEST_F(Dibs, PartsOutsideTheBlockOrTheClipAreNotDrawn) {
  const Block24 block(4, 3);
  IntersectClipRect(dc_, 0, 0, 6, 12);
  // 6 x 5 asked from (-1, -1): only the block's 4 x 3 exists, and the clip cuts x >= 6.
  EXPECT_EQ(SetDIBitsToDevice(dc_, 3, 3, 6, 5, -1, -1, 0, 3, block.Bits(), block.Info(), DIB_RGB_COLORS), 3);
  // Block column 0 lands on x = 4 and the clip ends at 6, so two columns remain. All three rows
  // are there, at y = 4 to 6, because the asked rectangle has one empty row above them and one
  // below.
  EXPECT_EQ(CountNot(kGrey), 2 * 3);
  EXPECT_EQ(At(4, 4), Block24::Pixel(0, 0));
  EXPECT_EQ(At(5, 6), Block24::Pixel(1, 2));
  // Bands: only scan lines 1..2 given (bits start at scan line 1).
  FillSurfaceRect(surface_, SurfaceBounds(surface_), kGrey);
  const BYTE* band = block.Bits() + DibRowBytes(4, 24);
  SetDIBitsToDevice(dc_, 0, 0, 4, 3, 0, 0, 1, 2, band, block.Info(), DIB_RGB_COLORS);
  EXPECT_EQ(At(0, 0), Block24::Pixel(0, 0));
  EXPECT_EQ(At(0, 1), Block24::Pixel(0, 1));
  EXPECT_EQ(At(0, 2), kGrey);
}

TEST_F(Dibs, OtherDepthsDecodeThroughTheirFormats) {
  struct Case {
    const char* name;
    WORD bits;
    std::vector<BYTE> row;  // one row of 2 pixels, padded
    std::vector<RGBQUAD> palette;
    std::uint32_t first, second;
  };
  // 16-bit pixels are little-endian, so 0x1F, 0x7C is 0x7C1F: red and blue at 31 of 31, which
  // widen to 255. Palette entries are stored blue first, so {3, 2, 1, 0} is 0x00010203. With
  // several pixels to a byte the high bits are the left pixel: 0x10 is index 1, then 0.
  const Case cases[] = {
      {"16-bit 5-5-5", 16, {0x1F, 0x7C, 0xE0, 0x03}, {}, 0x00FF00FF, 0x0000FF00},
      {"32-bit", 32, {1, 2, 3, 0, 4, 5, 6, 0}, {}, 0x00030201, 0x00060504},
      {"8-bit palette", 8, {1, 0, 0, 0}, {{9, 8, 7, 0}, {3, 2, 1, 0}}, 0x00010203, 0x00070809},
      {"4-bit palette", 4, {0x10, 0, 0, 0}, {{9, 8, 7, 0}, {3, 2, 1, 0}}, 0x00010203, 0x00070809},
      {"1-bit palette", 1, {0x80, 0, 0, 0}, {{0, 0, 0, 0}, {255, 255, 255, 0}}, 0x00FFFFFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 4 * c.palette.size());
    BITMAPINFOHEADER header;
    header.biWidth = 2;
    header.biHeight = 1;
    header.biBitCount = c.bits;
    header.biClrUsed = static_cast<DWORD>(c.palette.size());
    std::memcpy(info.data(), &header, sizeof(header));
    // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
    if (!c.palette.empty()) std::memcpy(info.data() + sizeof(header), c.palette.data(), 4 * c.palette.size());
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    ASSERT_EQ(SetDIBitsToDevice(dc_, 0, 0, 2, 1, 0, 0, 0, 1, c.row.data(), bmi, DIB_RGB_COLORS), 1);
    EXPECT_EQ(At(0, 0), c.first);
    EXPECT_EQ(At(1, 0), c.second);
  }
}

TEST_F(Dibs, BadHeadersAreRefused) {
  const Block24 block(2, 2);
  struct Case {
    const char* name;
    void (*spoil)(BITMAPINFOHEADER&);
  };
  // Each case changes one field of a header that is otherwise good, so a refusal can only come
  // from that field.
  const Case cases[] = {
      {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }},
      {"depth 7", [](BITMAPINFOHEADER& h) { h.biBitCount = 7; }},
      {"short header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
      {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
      {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the spoiled fields from adding up.
    Block24 bad = block;
    BITMAPINFOHEADER h;
    std::memcpy(&h, bad.bytes.data(), sizeof(h));
    c.spoil(h);
    std::memcpy(bad.bytes.data(), &h, sizeof(h));
    EXPECT_EQ(SetDIBitsToDevice(dc_, 0, 0, 2, 2, 0, 0, 0, 2, bad.Bits(), bad.Info(), DIB_RGB_COLORS), 0) << c.name;
    EXPECT_EQ(StretchDIBits(dc_, 0, 0, 2, 2, 0, 0, 2, 2, bad.Bits(), bad.Info(), DIB_RGB_COLORS, SRCCOPY), 0)
        << c.name;
  }
  // A refused call must not have drawn part of the image either.
  EXPECT_EQ(CountNot(kGrey), 0);
}

TEST_F(Dibs, StretchDIBitsUnscaledMatchesSetDIBitsAndScalesByNearestPixel) {
  const Block24 block(6, 5);
  StretchDIBits(dc_, 1, 1, 3, 2, 2, 5 - 2 - 1, 3, 2, block.Bits(), block.Info(), DIB_RGB_COLORS, SRCCOPY);
  const Surface stretched = surface_;
  FillSurfaceRect(surface_, SurfaceBounds(surface_), kGrey);
  SetDIBitsToDevice(dc_, 1, 1, 3, 2, 2, 5 - 2 - 1, 0, 5, block.Bits(), block.Info(), DIB_RGB_COLORS);
  // Compares the whole surface, so the two calls must agree on the untouched pixels too.
  EXPECT_EQ(stretched.pixels, surface_.pixels);
  // Doubled: every source pixel becomes a 2 x 2 square.
  FillSurfaceRect(surface_, SurfaceBounds(surface_), kGrey);
  // The result counts source scan lines, 5, and not the 10 rows drawn.
  EXPECT_EQ(StretchDIBits(dc_, 0, 0, 12, 10, 0, 0, 6, 5, block.Bits(), block.Info(), DIB_RGB_COLORS, SRCCOPY), 5);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 12; ++x) EXPECT_EQ(At(x, y), Block24::Pixel(x / 2, y / 2)) << x << "," << y;
  }
  // With another raster operation the destination takes part.
  StretchDIBits(dc_, 0, 0, 6, 5, 0, 0, 6, 5, block.Bits(), block.Info(), DIB_RGB_COLORS, SRCINVERT);
  // The doubled image is still on the surface. At (0, 0) it shows the same pixel that is drawn
  // now, and the two cancel out; at (5, 0) it shows column 5 / 2 = 2.
  EXPECT_EQ(At(0, 0), 0u);
  EXPECT_EQ(At(5, 0), Block24::Pixel(2, 0) ^ Block24::Pixel(5, 0));
}

TEST_F(Dibs, GetDIBitsRoundTripsABitmapThroughA24BitBlock) {
  const Block24 block(5, 3);
  BITMAPINFOHEADER header;
  std::memcpy(&header, block.bytes.data(), sizeof(header));
  HBITMAP bitmap = CreateDIBitmap(dc_, &header, CBM_INIT, block.Bits(), block.Info(), DIB_RGB_COLORS);
  ASSERT_NE(bitmap, 0);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(SurfaceOf(bitmap)->At(x, y), Block24::Pixel(x, y));
  }
  // Ask for the header first, then the rows.
  Block24 out(5, 3);
  // The constructor gave out the same pixels as block, so without this fill the comparison below
  // would pass even if GetDIBits wrote nothing.
  std::fill(out.Bits(), out.bytes.data() + out.bytes.size(), 0xAB);
  auto* info = reinterpret_cast<BITMAPINFO*>(out.bytes.data());
  // Without a buffer only the header is completed, and the result is 1 instead of a row count. The
  // size is 3 rows of 15 bytes padded to 16.
  EXPECT_EQ(GetDIBits(dc_, bitmap, 0, 3, nullptr, info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(info->bmiHeader.biSizeImage, 3 * 16u);
  EXPECT_EQ(GetDIBits(dc_, bitmap, 0, 3, out.Bits(), info, DIB_RGB_COLORS), 3);
  // The pixel bytes come back as they went in; padding bytes come back as zeros.
  for (int row = 0; row < 3; ++row) {
    const BYTE* got = out.Bits() + row * 16;
    const BYTE* want = block.Bits() + row * 16;
    // Only the 15 pixel bytes are compared, because the padding in block is 0xEE and GetDIBits
    // writes zero there.
    EXPECT_TRUE(std::equal(got, got + 15, want)) << row;
    EXPECT_EQ(got[15], 0) << row;
  }
  // A header of depth 0 is filled in from the bitmap.
  BITMAPINFO query{};
  query.bmiHeader.biBitCount = 0;
  GetDIBits(dc_, bitmap, 0, 0, nullptr, &query, DIB_RGB_COLORS);
  EXPECT_EQ(query.bmiHeader.biWidth, 5);
  EXPECT_EQ(query.bmiHeader.biHeight, 3);
  EXPECT_EQ(query.bmiHeader.biBitCount, 24);
  // Larger than the bitmap: refused.
  BITMAPINFO big = *info;
  // One row more than the bitmap has, and more than the buffer in out could take.
  big.bmiHeader.biHeight = 4;
  EXPECT_EQ(GetDIBits(dc_, bitmap, 0, 4, out.Bits(), &big, DIB_RGB_COLORS), 0);
  DeleteObject(bitmap);
}

TEST_F(Dibs, GetDIBitsWrites16BitAndTopDownBlocks) {
  HBITMAP bitmap = CreateCompatibleBitmap(dc_, 2, 2);
  Surface& s = *SurfaceOf(bitmap);
  s.At(0, 0) = 0x00FF0000;
  s.At(1, 0) = 0x0000FF00;
  s.At(0, 1) = 0x000000FF;
  s.At(1, 1) = 0x00FFFFFF;
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 2;
  // With a negative height the first row in memory is the top one, so the expected bytes start
  // with red and green.
  info.bmiHeader.biHeight = -2;  // top-down
  info.bmiHeader.biBitCount = 16;
  std::vector<BYTE> bits(8, 0xCC);
  ASSERT_EQ(GetDIBits(dc_, bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
  // In 5-5-5 red is 0x7C00, green 0x03E0, blue 0x001F and white 0x7FFF, each with its low byte
  // first. Two pixels fill 4 bytes, so the rows have no padding.
  const std::vector<BYTE> expected{0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F};
  EXPECT_EQ(bits, expected);
  DeleteObject(bitmap);
}

}  // namespace
}  // namespace win
