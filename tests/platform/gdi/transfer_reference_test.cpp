// Block transfers against slow, obvious references: every destination
// pixel decided on its own, over many random placements, sizes, source
// offsets, bands and clip rectangles.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "gdi_test_support.h"
#include "platform/gdi/raster_op.h"

namespace win {
namespace {

constexpr int kW = 9;  // the DIB: 9 x 7, 24 bits, rows of 27 bytes padded to 28
constexpr int kH = 7;

// Column and scan are encoded in separate bytes, so a wrong pixel tells where it came from: column
// 2 of scan 4 is 0x030533. No value equals the 0x00ABCDEF background.
std::uint32_t DibPixel(int x, int scan) {
  return static_cast<std::uint32_t>(0x010000 * (x + 1) + 0x0100 * (scan + 1) + 0x33);
}

// Builds the bottom-up image that the DIB tests read: the height is positive, so scan 0 is the
// bottom row.
std::vector<BYTE> MakeDib(BITMAPINFO& info) {
  info = BITMAPINFO{};
  info.bmiHeader.biWidth = kW;
  info.bmiHeader.biHeight = kH;
  const std::size_t stride = DibRowBytes(kW, 24);
  // The padding byte keeps the value 0x99, which occurs in no DibPixel colour, so reading past
  // column 8 shows up.
  std::vector<BYTE> bits(stride * kH, 0x99);
  for (int scan = 0; scan < kH; ++scan) {
    for (int x = 0; x < kW; ++x) {
      const std::uint32_t p = DibPixel(x, scan);
      BYTE* q = bits.data() + static_cast<std::size_t>(scan) * stride + 3 * x;
      // A 24-bit DIB stores blue first, then green, then red.
      q[0] = static_cast<BYTE>(p);
      q[1] = static_cast<BYTE>(p >> 8);
      q[2] = static_cast<BYTE>(p >> 16);
    }
  }
  return bits;
}

class TransferReference : public SurfaceTest {
 protected:
  TransferReference() : SurfaceTest(14, 11, 0x00ABCDEF) {}
  // The seed is fixed, so a round named in a failure message can be repeated.
  std::mt19937 random_{20261220};
  // Both ends are included, so Pick(0, 5) can give 5.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  BYTE PickByte() { return static_cast<BYTE>(Pick(0, 255)); }
  // Gives the destination a varied picture that changes with the round. Raster operations may read
  // the old pixel, and on a plain background a read from the wrong place would go unnoticed.
  void Paint(int seed) {
    for (int y = 0; y < surface_.height; ++y) {
      for (int x = 0; x < surface_.width; ++x)
        surface_.At(x, y) = (0x10307u * static_cast<std::uint32_t>(x) + 0x3050Bu * static_cast<std::uint32_t>(y) +
                             0x777u * static_cast<std::uint32_t>(seed)) &
                            kPixelMask;
    }
  }
};

TEST_F(TransferReference, SetDIBitsToDeviceDrawsExactlyThePixelsThatHaveASource) {
  BITMAPINFO info;
  const std::vector<BYTE> bits = MakeDib(info);
  const std::size_t stride = DibRowBytes(kW, 24);
  for (int round = 0; round < 400; ++round) {
    const POINT origin{Pick(-3, 3), Pick(-3, 3)};
    // The clip is in surface coordinates. It can reach past the surface, and it can be empty, as
    // with left 8 and right 6.
    const RECT clip{Pick(-2, 8), Pick(-2, 6), Pick(6, 16), Pick(5, 13)};
    HDC dc = CreateSurfaceDC(&surface_, origin, {clip});
    const int x = Pick(-5, 10), y = Pick(-5, 8), w = Pick(0, 12), h = Pick(0, 10);
    const int xSrc = Pick(-3, 8), ySrc = Pick(-3, 6);
    const int start = Pick(0, 4), count = Pick(0, 8);
    FillSurfaceRect(surface_, SurfaceBounds(surface_), 0x00ABCDEF);
    const Surface before = surface_;
    // The bits passed in begin at scan start, not at scan 0, so the call sees a band of the image,
    // while ySrc still counts from the bottom of the whole image.
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(w), static_cast<DWORD>(h), xSrc, ySrc, static_cast<UINT>(start),
                      static_cast<UINT>(count), bits.data() + static_cast<std::size_t>(start) * stride, &info,
                      DIB_RGB_COLORS);
    DeleteSurfaceDC(dc);
    for (int sy = 0; sy < surface_.height; ++sy) {
      for (int sx = 0; sx < surface_.width; ++sx) {
        const int lx = sx - origin.x, ly = sy - origin.y;
        const int col = xSrc + (lx - x);
        // The bottom destination row takes scan ySrc. With y 0, h 5 and ySrc 2, row 4 shows scan 2
        // and row 0 shows scan 6.
        const int scan = ySrc + (h - 1 - (ly - y));
        // A band can claim more scans than the image has: start 4 and count 8 end at 12, cut to 7
        // here.
        const bool drawn = lx >= x && lx < x + w && ly >= y && ly < y + h && RectContains(clip, {sx, sy}) &&
                           col >= 0 && col < kW && scan >= start && scan < std::min(start + count, kH);
        ASSERT_EQ(surface_.At(sx, sy), drawn ? DibPixel(col, scan) : before.At(sx, sy))
            << "round " << round << " at " << sx << "," << sy;
      }
    }
  }
}

TEST_F(TransferReference, StretchDIBitsSamplesTheNearestSourcePixelCentre) {
  BITMAPINFO info;
  const std::vector<BYTE> bits = MakeDib(info);
  for (int round = 0; round < 300; ++round) {
    const RECT clip{Pick(-2, 8), Pick(-2, 6), Pick(6, 16), Pick(5, 13)};
    HDC dc = CreateSurfaceDC(&surface_, {0, 0}, {clip});
    // Sizes start at 1 because the reference divides by w and h.
    const int x = Pick(-4, 8), y = Pick(-4, 6), w = Pick(1, 16), h = Pick(1, 12);
    const int xSrc = Pick(-2, 6), ySrc = Pick(-2, 5), sw = Pick(1, 10), sh = Pick(1, 8);
    FillSurfaceRect(surface_, SurfaceBounds(surface_), 0x00ABCDEF);
    const Surface before = surface_;
    StretchDIBits(dc, x, y, w, h, xSrc, ySrc, sw, sh, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    DeleteSurfaceDC(dc);
    for (int sy = 0; sy < surface_.height; ++sy) {
      for (int sx = 0; sx < surface_.width; ++sx) {
        const int i = sx - x, j = sy - y;
        // The source pixel under the destination pixel's centre; rows of
        // the source rectangle run from its top (scan ySrc + sh - 1) down.
        const int col = xSrc + static_cast<int>((i + 0.5) * sw / w);
        // Adding 0.5 samples at the pixel's centre. Stretching 3 rows to 6 picks 0, 0, 1, 1, 2, 2;
        // shrinking 8 to 4 picks 1, 3, 5, 7. Negative offsets may round to 0, but the test of j
        // below rejects them.
        const int row = static_cast<int>((j + 0.5) * sh / h);
        const int scan = ySrc + sh - 1 - row;
        // A sample outside the image leaves the destination as it was; it is not moved to the
        // nearest edge pixel.
        const bool drawn = i >= 0 && i < w && j >= 0 && j < h && RectContains(clip, {sx, sy}) && col >= 0 &&
                           col < kW && scan >= 0 && scan < kH;
        ASSERT_EQ(surface_.At(sx, sy), drawn ? DibPixel(col, scan) : before.At(sx, sy))
            << "round " << round << " at " << sx << "," << sy;
      }
    }
  }
}

TEST_F(TransferReference, BitBltWithARasterOperationTouchesOnlyClippedPixelsWithASource) {
  Surface source = MakeSurface(8, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) source.At(x, y) = static_cast<std::uint32_t>(0x0F0000 * x + 0x0011 * y + 0x2200);
  }
  // The mix includes operations that need no source: PATINVERT combines brush and destination, and
  // DSTINVERT uses the destination alone.
  const DWORD rops[] = {SRCCOPY, SRCINVERT, SRCAND, MERGEPAINT, PATINVERT, DSTINVERT};
  for (int round = 0; round < 300; ++round) {
    const POINT srcOrigin{Pick(-2, 2), Pick(-2, 2)};
    HDC from = CreateSurfaceDC(&source, srcOrigin, {SurfaceBounds(source)});
    const POINT origin{Pick(-3, 3), Pick(-3, 3)};
    const RECT clip{Pick(-2, 8), Pick(-2, 6), Pick(6, 16), Pick(5, 13)};
    HDC dc = CreateSurfaceDC(&surface_, origin, {clip});
    HBRUSH brush = CreateSolidBrush(RGB(PickByte(), PickByte(), PickByte()));
    SelectObject(dc, brush);
    const DWORD rop = rops[Pick(0, 5)];
    const int x = Pick(-5, 10), y = Pick(-5, 8), w = Pick(0, 10), h = Pick(0, 9);
    const int xSrc = Pick(-4, 6), ySrc = Pick(-4, 5);
    Paint(round);
    const Surface before = surface_;
    BitBlt(dc, x, y, w, h, from, xSrc, ySrc, rop);
    // The random colour was not kept in a variable, so it is read back from the brush.
    LOGBRUSH log;
    GetObject(brush, sizeof(log), &log);
    const std::uint32_t pattern = PixelFromColorRef(log.lbColor);
    const BYTE code = static_cast<BYTE>(rop >> 16);
    // The code is a truth table whose index has the source as bit 1, so entries two apart differ
    // in the source alone. If any such pair disagrees, the source matters: 0xCC gives 0x33, while
    // 0x5A and 0x55 give 0.
    const bool usesSource = ((code >> 2) ^ code) & 0x33;
    for (int sy = 0; sy < surface_.height; ++sy) {
      for (int sx = 0; sx < surface_.width; ++sx) {
        const int lx = sx - origin.x, ly = sy - origin.y;
        // Goes from destination to source context coordinates, then adds the source origin to
        // reach a pixel of the source surface.
        const POINT s{xSrc + (lx - x) + srcOrigin.x, ySrc + (ly - y) + srcOrigin.y};
        // Without a source operand nothing limits the drawing on that side, even where s falls
        // outside the source surface.
        const bool hasSource = !usesSource || RectContains(SurfaceBounds(source), s);
        const bool drawn = lx >= x && lx < x + w && ly >= y && ly < y + h && RectContains(clip, {sx, sy}) && hasSource;
        // The source is read only for drawn pixels, because s may otherwise lie outside it.
        const std::uint32_t src = usesSource && drawn ? source.At(s.x, s.y) : 0;
        // Rop3 supplies the combined colour, so what this loop works out for itself is which
        // pixels change and which source pixel each one takes.
        ASSERT_EQ(surface_.At(sx, sy), drawn ? Rop3(code, pattern, src, before.At(sx, sy)) : before.At(sx, sy))
            << "round " << round << " rop " << std::hex << rop << " at " << std::dec << sx << "," << sy;
      }
    }
    // The brush must be out of the context before it is deleted, or the deletion is refused and
    // each round leaves a brush in the table.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteSurfaceDC(dc);
    DeleteSurfaceDC(from);
  }
}

}  // namespace
}  // namespace win
