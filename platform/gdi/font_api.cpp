// Logical fonts and text measurement.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/gdi/font.h"
#include "platform/gdi/font_engine.h"
#include "platform/gdi/gdi_object_table.h"

namespace win {
namespace {

// Copies a UTF-8 name into a face-name field without splitting a character.
void CopyFaceName(const char* name, char (&field)[LF_FACESIZE]) {
  // The whole field is zeroed first, so a name of at most 31 copied bytes is always followed by a
  // terminator.
  std::memset(field, 0, LF_FACESIZE);
  if (name == nullptr) return;
  std::size_t n = strnlen(name, LF_FACESIZE * 4);
  // name[n] is the first byte left out; while it is a UTF-8 continuation byte the cut lies inside
  // a character and moves back. Eleven three-byte characters take 33 bytes: n starts at 31, steps
  // back to 30, and ten whole characters are kept.
  if (n > LF_FACESIZE - 1) {
    n = LF_FACESIZE - 1;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(field, name, n);
}

RealizedFont* FontOf(HDC handle) {
  DeviceContext* dc = DeviceContextOf(handle);
  // The pointer is to a font held by the object table and is not the caller's to free. A handle
  // without a context gives null, which each caller tests.
  return dc ? &CurrentGdiTable().Realize(dc->font) : nullptr;
}

}  // namespace

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (font == nullptr) return 0;
  LOGFONT copy = *font;
  // A caller's record may fill all 32 bytes of the name, so the private copy is terminated before
  // it is stored.
  copy.lfFaceName[LF_FACESIZE - 1] = '\0';
  return CurrentGdiTable().Add(FontObject{copy, nullptr});
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, const char* faceName) {
  LOGFONT font;
  font.lfHeight = static_cast<std::int16_t>(height);
  font.lfWidth = static_cast<std::int16_t>(width);
  font.lfEscapement = static_cast<std::int16_t>(escapement);
  font.lfOrientation = static_cast<std::int16_t>(orientation);
  font.lfWeight = static_cast<std::int16_t>(weight);
  font.lfItalic = italic;
  font.lfUnderline = underline;
  font.lfStrikeOut = strikeOut;
  font.lfCharSet = charSet;
  font.lfOutPrecision = outPrecision;
  font.lfClipPrecision = clipPrecision;
  font.lfQuality = quality;
  font.lfPitchAndFamily = pitchAndFamily;
  CopyFaceName(faceName, font.lfFaceName);
  return CreateFontIndirect(&font);
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  RealizedFont* font = FontOf(dc);
  if (font == nullptr || metrics == nullptr) return FALSE;
  *metrics = font->Metrics();
  return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, const char* text, int byteCount, SIZE* size) {
  RealizedFont* font = FontOf(dc);
  if (font == nullptr || size == nullptr || byteCount < 0 || (text == nullptr && byteCount > 0)) return FALSE;
  // Empty text may come with a null pointer, so the layout is skipped and only the cell height is
  // reported.
  size->cx = byteCount > 0 ? font->Layout(std::string_view(text, static_cast<std::size_t>(byteCount))).width : 0;
  size->cy = font->Metrics().tmHeight;
  return TRUE;
}

int GetTextFace(HDC dc, int size, char* faceName) {
  RealizedFont* font = FontOf(dc);
  if (font == nullptr || faceName == nullptr || size <= 0) return 0;
  const std::string& family = font->Family();
  // One byte is reserved for the terminator, so a size of 1 yields an empty string and returns 0.
  const std::size_t n = std::min(family.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(faceName, family.data(), n);
  faceName[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace win
