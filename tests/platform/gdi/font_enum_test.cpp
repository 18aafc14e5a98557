/*
 * Runs font enumeration through one shared callback: Collect stores each reported font in a Seen
 * passed through the LPARAM, and the tests then inspect that list. The listing is checked in full,
 * for one named family and cut short by the callback. An enumerated font is also fed back into
 * CreateFontIndirect to see that the same face comes out.
 */
#include "platform/gdi/font_enum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi_test_support.h"

namespace win {
namespace {

struct Seen {
  std::vector<LOGFONT> fonts;
  // Fonts to store before Collect asks to stop; the default of 2^30 lets a listing run to its end.
  int stopAfter = 1 << 30;
};

int Collect(const LOGFONT* font, const TEXTMETRIC* metrics, int type, LPARAM data) {
  auto* seen = reinterpret_cast<Seen*>(data);
  EXPECT_EQ(type, TRUETYPE_FONTTYPE);
  EXPECT_EQ(metrics->tmWeight, font->lfWeight);
  seen->fonts.push_back(*font);
  // The size is compared after the push, so stopAfter = 1 stores one font, finds 1 < 1 false and
  // returns 0.
  return static_cast<int>(seen->fonts.size()) < seen->stopAfter ? 1 : 0;
}

TEST(FontEnumeration, FamiliesComeOnceEachWithJapaneseFamiliesFirst) {
  ScopedGdiTable scope;
  Seen seen;
  EXPECT_EQ(EnumFontFamilies(0, nullptr, Collect, reinterpret_cast<LPARAM>(&seen)), 1);
  ASSERT_GE(seen.fonts.size(), 3u);
  std::vector<std::string> names;
  bool latinSeen = false;
  for (const LOGFONT& f : seen.fonts) {
    const std::string name = f.lfFaceName;
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    names.push_back(name);
    if (f.lfCharSet != SHIFTJIS_CHARSET) latinSeen = true;
    // latinSeen stays true from the first family of another character set, so a Shift-JIS family
    // anywhere after it fails.
    EXPECT_FALSE(latinSeen && f.lfCharSet == SHIFTJIS_CHARSET) << name << " after a Latin family";
  }
  EXPECT_EQ(seen.fonts.front().lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_NE(std::find(names.begin(), names.end(), "IPAゴシック"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "IPA明朝"), names.end());
}

TEST(FontEnumeration, OneFamilyListsItsStylesAndTheCallbackCanStop) {
  ScopedGdiTable scope;
  Seen styles;
  EnumFontFamilies(0, "DejaVu Sans", Collect, reinterpret_cast<LPARAM>(&styles));
  ASSERT_GE(styles.fonts.size(), 2u);
  bool bold = false;
  for (const LOGFONT& f : styles.fonts) {
    EXPECT_STREQ(f.lfFaceName, "DejaVu Sans");
    bold = bold || f.lfWeight >= FW_BOLD;
  }
  EXPECT_TRUE(bold);
  Seen first;
  first.stopAfter = 1;
  EXPECT_EQ(EnumFontFamilies(0, nullptr, Collect, reinterpret_cast<LPARAM>(&first)), 0);
  EXPECT_EQ(first.fonts.size(), 1u);
  Seen none;
  // With no match the callback does not run, yet the result is 1, as for a completed listing; 0 is
  // the sign of a callback that stopped.
  EXPECT_EQ(EnumFontFamilies(0, "No Such Family", Collect, reinterpret_cast<LPARAM>(&none)), 1);
  EXPECT_TRUE(none.fonts.empty());
}

TEST(FontEnumeration, AnEnumeratedFontCreatesThatFace) {
  ScopedGdiTable scope;
  Seen seen;
  seen.stopAfter = 1;
  EnumFontFamilies(0, nullptr, Collect, reinterpret_cast<LPARAM>(&seen));
  ASSERT_EQ(seen.fonts.size(), 1u);
  LOGFONT lf = seen.fonts.front();
  lf.lfHeight = 20;
  Surface s = MakeSurface(4, 4);
  HDC dc = CreateSurfaceDC(&s, {0, 0}, {SurfaceBounds(s)});
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(dc, font);
  char face[64];
  GetTextFace(dc, sizeof(face), face);
  EXPECT_STREQ(face, seen.fonts.front().lfFaceName);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteSurfaceDC(dc);
}

}  // namespace
}  // namespace win
