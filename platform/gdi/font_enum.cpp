/*
 * Reports installed families to a callback as LOGFONT and TEXTMETRIC pairs. EnumFontFamilies takes
 * the list from the object table's matcher, and Describe fills both records from one style; sizes
 * are left at their defaults, as no face is opened.
 */
#include "platform/gdi/font_enum.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/font_engine.h"
#include "platform/gdi/gdi_object_table.h"

namespace win {
namespace {

void Describe(const FamilyInfo& family, const FamilyInfo::Style& style, LOGFONT& font, TEXTMETRIC& metrics) {
  font = LOGFONT{};
  // Shortens the name to 31 bytes at most, backing up to a character boundary if the cut falls
  // inside one.
  std::size_t n = std::min(family.name.size(), static_cast<std::size_t>(LF_FACESIZE - 1));
  while (n > 0 && n < family.name.size() && (static_cast<unsigned char>(family.name[n]) & 0xC0) == 0x80) --n;
  std::memcpy(font.lfFaceName, family.name.data(), n);
  font.lfWeight = static_cast<std::int16_t>(style.weight);
  font.lfItalic = style.italic ? 1 : 0;
  font.lfCharSet = family.japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;
  font.lfPitchAndFamily = family.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH;
  metrics = TEXTMETRIC{};
  metrics.tmWeight = style.weight;
  metrics.tmItalic = font.lfItalic;
  metrics.tmCharSet = font.lfCharSet;
  metrics.tmPitchAndFamily = family.fixedPitch ? 0 : 1;
}

}  // namespace

int EnumFontFamilies(HDC /*dc*/, const char* family, FONTENUMPROC callback, LPARAM data) {
  if (callback == nullptr) return 0;
  // The list is a copy owned by this call, but font and metrics are refilled for each callback,
  // which must copy what it wants to keep.
  const std::vector<FamilyInfo> families = CurrentGdiTable().Fonts().Matcher().Families();
  const std::string wanted = family ? FamilyNameKey(family) : std::string();
  int result = 1;
  LOGFONT font;
  TEXTMETRIC metrics;
  for (const FamilyInfo& info : families) {
    if (family == nullptr) {
      // styles is never empty, because Families adds a style whenever it creates a family.
      Describe(info, info.styles.front(), font, metrics);
      result = callback(&font, &metrics, TRUETYPE_FONTTYPE, data);
      if (result == 0) return 0;
      continue;
    }
    if (FamilyNameKey(info.name) != wanted) continue;
    for (const FamilyInfo::Style& style : info.styles) {
      Describe(info, style, font, metrics);
      result = callback(&font, &metrics, TRUETYPE_FONTTYPE, data);
      if (result == 0) return 0;
    }
  }
  return result;
}

}  // namespace win
