// Device-independent bitmaps: the BMP header records and the transfers
// between DIB rows in memory and contexts or bitmaps. The records are byte
// packed, so they may be read straight out of a BMP file image at any
// address (the info header of a file image sits at byte 14).
//
// Accepted formats: BI_RGB at 24 bits (blue, green, red), 32 bits (blue,
// green, red, unused), 16 bits (5-5-5, blue in the low bits), and 8, 4 and
// 1 bits through the colour table that follows the header. Rows are padded
// to 4 bytes; a positive height stores them bottom-up, a negative one
// top-down.
#pragma once

#include <cstddef>

#include "platform/kernel/types.h"

namespace win {

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD CBM_INIT = 4;

#pragma pack(push, 1)
struct BITMAPFILEHEADER {
  WORD bfType = 0x4D42;  // "BM"
  DWORD bfSize = 0;
  WORD bfReserved1 = 0;
  WORD bfReserved2 = 0;
  DWORD bfOffBits = 0;
};

struct BITMAPINFOHEADER {
  DWORD biSize = 40;
  LONG biWidth = 0;
  LONG biHeight = 0;
  WORD biPlanes = 1;
  WORD biBitCount = 24;
  DWORD biCompression = BI_RGB;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};

struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
#pragma pack(pop)

static_assert(sizeof(BITMAPFILEHEADER) == 14);
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// Bytes of one row of a DIB, padded to 4 bytes (0 for a bad width or depth).
std::size_t DibRowBytes(LONG width, WORD bitCount);

// Draws the DIB rectangle (xSrc, ySrc, width, height) at (x, y) unscaled,
// copying. ySrc counts rows from the DIB's bottom for a bottom-up DIB and
// from its top for a top-down one. bits holds numScans rows starting at
// scan line startScan (counted the same way). Returns the rows drawn
// (clipped-away rows count as drawn), 0 on a bad header.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT numScans, const void* bits, const BITMAPINFO* info, UINT usage);

// Draws the DIB rectangle (xSrc, ySrc, srcWidth, srcHeight) into
// (x, y, width, height), nearest pixel when the sizes differ, combined with
// the destination by the ternary raster operation rop. ySrc as above.
// Returns the rows of the source height, 0 on failure.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// Reads numScans rows of the bitmap from scan line startScan (bottom-up
// count for a positive biHeight) into bits in the format info describes
// (24, 32 or 16 bits). The header's width and height must be the
// bitmap's or smaller. With bits null only the header is completed
// (size, depth 24 when 0, image size). Returns the rows copied, 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT numScans, void* bits, BITMAPINFO* info, UINT usage);

// Writes numScans DIB rows from scan line startScan into the bitmap.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT numScans, const void* bits, const BITMAPINFO* info,
              UINT usage);

// A display-format bitmap of the header's size, filled from bits when init
// is CBM_INIT.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);

}  // namespace win
