// The font choice dialog: the installed font families (those with Japanese
// glyphs first), the style (標準, 斜体, 太字, 太字 斜体), the size in points,
// and with CF_EFFECTS the effects 取り消し線 (strike-out), 下線 (underline)
// and the colour, with a sample of the choice. With CF_INITTOLOGFONTSTRUCT
// it starts from the caller's LOGFONT, with CF_EFFECTS from the caller's
// colour (listed as 指定色 when it is none of the sixteen); a face name that is not
// installed stays the answer unless the user picks a family. OK fills the
// LOGFONT, the point size and the colour; キャンセル leaves them as they were.
#pragma once

#include "platform/gdi/font.h"
#include "platform/kernel/types.h"

namespace win {

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;

struct CHOOSEFONT {
  HWND hwndOwner = 0;            // disabled while the dialog runs
  LOGFONT* lpLogFont = nullptr;  // the font: initial (CF_INITTOLOGFONTSTRUCT) and chosen
  int iPointSize = 0;            // chosen size in tenths of a point
  DWORD Flags = CF_SCREENFONTS;
  COLORREF rgbColors = 0;  // text colour (CF_EFFECTS): initial and chosen
};

// Child ids of the dialog.
constexpr int IDC_FONT_FAMILY = 1136;
constexpr int IDC_FONT_STYLE = 1137;
constexpr int IDC_FONT_SIZE = 1138;
constexpr int IDC_FONT_STRIKEOUT = 1040;
constexpr int IDC_FONT_UNDERLINE = 1041;
constexpr int IDC_FONT_COLOR = 1139;

constexpr const char* kFontDialogClass = "KavFontDialog";

// The sizes the size list offers, in points.
constexpr int kFontDialogSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

BOOL ChooseFont(CHOOSEFONT* choice);

// Pixel height (negative: character height) of a point size on the
// 96-dpi screen, and back, rounded to the nearest.
int PointsToFontHeight(int points);
int FontHeightToPoints(int height);

}  // namespace win
