// Bitmaps (always in the display's format, 24-bit colour on a 32-bit
// surface) and block transfers between contexts with ternary raster
// operations.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/kernel/types.h"

namespace win {

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 0;
  void* bmBits = nullptr;
};

// Ternary raster operations: bits 16..23 are the truth table over pattern
// (0xF0), source (0xCC) and destination (0xAA). Any of the 256 is honoured.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// A bitmap of the display's format, black. A size of 0 gives a 1x1 bitmap;
// negative or huge sizes give 0.
HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height);
// A bitmap from packed rows of the given depth (1, 24 or 32 bits, rows padded
// to 16 bits as device bitmaps are); bits may be null. Other depths give 0.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// The bitmap's pixels, or nullptr for a handle that is not a bitmap.
Surface* SurfaceOf(HBITMAP bitmap);

// Copies width x height from the source context at (xSrc, ySrc) to the
// destination at (x, y), combining source, destination and the
// destination's brush by rop. Only the part whose source lies on the
// source surface is drawn; the destination is clipped. Source and
// destination may be the same surface.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop);
// The same with the source and destination sizes differing (nearest pixel).
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop);
// The brush and the destination only.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

}  // namespace win
