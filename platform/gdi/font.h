// Fonts and text: logical fonts realised through fontconfig and FreeType,
// drawn monochrome so that text pixels are exactly the text colour. Text is
// UTF-8; byte counts are counts of UTF-8 bytes.
//
// Sizes: a positive lfHeight is the cell height (ascent + descent), a
// negative one the character (em) height, 0 the system size 16. lfWidth is
// the average character width, which is the width of a half-width
// character: a full-width character is twice as wide, so a text whose
// code-page length is n fills n * lfWidth pixels. 0 keeps the face's own
// proportions. lfEscapement (tenths of a degree, counter-clockwise) turns
// the baseline; lfWeight above 400 emboldens the outlines. Heights are
// limited to 4096 pixels and widths to 8192.
#pragma once

#include <cstdint>

#include "platform/kernel/types.h"

namespace win {

constexpr int LF_FACESIZE = 32;

constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_HEAVY = 900;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE OEM_CHARSET = 255;

constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

// The 50-byte logical font record of the 16-bit platform; lfFaceName holds
// a zero-terminated UTF-8 name.
struct LOGFONT {
  std::int16_t lfHeight = 0;
  std::int16_t lfWidth = 0;
  std::int16_t lfEscapement = 0;
  std::int16_t lfOrientation = 0;
  std::int16_t lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};
static_assert(sizeof(LOGFONT) == 50);

struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  int tmOverhang = 0;
  int tmDigitizedAspectX = 96;
  int tmDigitizedAspectY = 96;
  BYTE tmFirstChar = 0x20;
  BYTE tmLastChar = 0xFF;
  BYTE tmDefaultChar = 0x81;
  BYTE tmBreakChar = 0x20;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = SHIFTJIS_CHARSET;
};

// The font is found when first used; a font whose face cannot be loaded
// draws with the system font's face.
HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, const char* faceName);

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// Width of the text's advances and the font's cell height.
BOOL GetTextExtentPoint(HDC dc, const char* text, int byteCount, SIZE* size);
// The realised face's family name, copied with at most size - 1 bytes;
// returns the bytes copied.
int GetTextFace(HDC dc, int size, char* faceName);
// Draws the text with the context's font, text colour and alignment; in
// OPAQUE mode the text cells are first filled with the background colour.
// The mix mode does not apply to text.
BOOL TextOut(HDC dc, int x, int y, const char* text, int byteCount);

}  // namespace win
