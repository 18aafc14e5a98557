// Device contexts: the drawing state (pen, brush, mix mode, background mode
// and colour, text colour and alignment, font, clip, origin, current
// position, selected bitmap) kept as a small value in the object table and
// named by an HDC.
//
// Coordinates: a context draws on one surface; logical (0,0) lies at
// `origin` on it. Clip regions are kept in surface coordinates: the
// visible region the owner gave (a window's visible rectangles, or the
// whole bitmap of a memory context) intersected with the clip region the
// program selected.
#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/mix_mode.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/types.h"

namespace win {

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

constexpr int MM_TEXT = 1;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// GetDeviceCaps indexes.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int kScreenDpi = 96;

struct DeviceContext {
  bool memory = false;         // a memory context (CreateCompatibleDC)
  Surface* target = nullptr;   // where it draws; a memory context's selected bitmap
  POINT origin;                // surface position of logical (0,0)
  Region visible;              // surface coordinates: what the owner lets it touch
  std::optional<Region> clip;  // surface coordinates: the selected clip, none = everything
  Region effectiveClip;        // visible ∩ clip ∩ surface, kept up to date

  HGDIOBJ pen = 0;
  HGDIOBJ brush = 0;
  HGDIOBJ font = 0;
  HGDIOBJ bitmap = 0;  // memory contexts only

  int mixMode = R2_COPYPEN;
  int bkMode = OPAQUE;
  COLORREF bkColor = 0x00FFFFFF;
  COLORREF textColor = 0;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT position;     // current position (logical)
  int styleStep = 0;  // where a styled pen's pattern continues

  // Recomputes effectiveClip after visible, clip or target changed.
  void UpdateClip();
  // Whether the surface pixel p may be touched: on the target, inside the clip.
  bool Touches(POINT p) const;
};

// The window layer's hook: a context drawing on `target` with logical (0,0)
// at `origin`, limited to the rectangles of `clip` (surface coordinates,
// they may overlap). DeleteSurfaceDC frees it (ReleaseDC, EndPaint).
HDC CreateSurfaceDC(Surface* target, POINT origin, const std::vector<RECT>& clip);
void DeleteSurfaceDC(HDC dc);
// Every context still drawing on surface draws nowhere from now on (the
// window layer calls it before a window's backing surface goes, so a
// context its caller forgot to release cannot touch freed memory).
void DetachSurfaceDCs(const Surface* surface);

// A memory context (the reference context only decides the format, which is
// always the display's); it starts with a 1x1 bitmap selected.
HDC CreateCompatibleDC(HDC reference);
// Frees a memory context (its selected bitmap is deselected, not freed) or
// a surface context.
BOOL DeleteDC(HDC dc);

// The context's state, or nullptr for a handle that is not a context.
DeviceContext* DeviceContextOf(HDC dc);

int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
// Only the pixel mapping mode exists; any other mode is refused (0).
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
int GetDeviceCaps(HDC dc, int index);
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);

// Clipping. Rectangles are logical coordinates; a selected region is in
// the context's own coordinates (relative to its origin), and a null region
// removes the selected clip.
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* box);
BOOL PtVisible(HDC dc, int x, int y);

}  // namespace win
