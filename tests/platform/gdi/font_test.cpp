/*
 * Checks text drawing, measuring and font selection by looking at the pixels left on a white
 * surface. Draw puts text through the device context, Ink finds the bounding box and number of
 * pixels that differ from a background colour, and Extent and GetTextMetrics give the sizes to
 * compare with. Use selects a font for the test, which puts the stock system font back before
 * deleting its own. In opaque mode Ink measures whole character cells, and in transparent mode
 * only the strokes, so the background mode decides what a check means.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi_test_support.h"
#include "platform/gdi/font_engine.h"
#include "platform/text/code_page_width.h"

namespace win {
namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;

// The starting values are an empty box that the first pixel replaces through min and max. Right
// and bottom are exclusive. With no ink right and bottom stay -1, so an upper bound on them holds
// trivially, and count has to show that something was drawn.
struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

class Text : public SurfaceTest {
 protected:
  Text() : SurfaceTest(160, 64, kWhite) {}

  InkBox Ink(std::uint32_t background = kWhite) const {
    InkBox box;
    for (int y = 0; y < surface_.height; ++y) {
      for (int x = 0; x < surface_.width; ++x) {
        if (At(x, y) == background) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x + 1);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y + 1);
        ++box.count;
      }
    }
    return box;
  }
  // TextOut takes the length in bytes of UTF-8, not in characters.
  void Draw(int x, int y, const std::string& text) { TextOut(dc_, x, y, text.data(), static_cast<int>(text.size())); }
  void Clear() { FillSurfaceRect(surface_, SurfaceBounds(surface_), kWhite); }
  SIZE Extent(const std::string& text) {
    SIZE size;
    GetTextExtentPoint(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size;
  }
  std::string Face() {
    char face[LF_FACESIZE * 2] = {};
    GetTextFace(dc_, sizeof(face), face);
    return face;
  }
  // Selects a new font made from lf and returns it (freed by the caller).
  HFONT Use(const LOGFONT& lf) {
    HFONT font = CreateFontIndirect(&lf);
    // The font that was selected before is deleted here. When that is the stock system font
    // nothing is lost, since GDI does not destroy stock objects.
    DeleteObject(SelectObject(dc_, font));
    return font;
  }
  // Height and weight must fit 16 bits, and the face name with its terminator must fit lfFaceName,
  // as strcpy does not check.
  static LOGFONT Font(int height, const char* face, int weight = FW_NORMAL) {
    LOGFONT lf;
    lf.lfHeight = static_cast<std::int16_t>(height);
    lf.lfWeight = static_cast<std::int16_t>(weight);
    std::strcpy(lf.lfFaceName, face);
    return lf;
  }
};

TEST_F(Text, TheSystemFontIsAJapaneseGothicSixteenPixelsHigh) {
  TEXTMETRIC tm;
  ASSERT_EQ(GetTextMetrics(dc_, &tm), TRUE);
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, 16);
  EXPECT_GT(tm.tmDescent, 0);
  EXPECT_GE(tm.tmInternalLeading, 0);
  EXPECT_GE(tm.tmExternalLeading, 0);
  EXPECT_GT(tm.tmAveCharWidth, 4);
  // One pixel of slack, since the average width may have been rounded up from half a full-width
  // cell.
  EXPECT_GE(tm.tmMaxCharWidth, 2 * tm.tmAveCharWidth - 1);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  EXPECT_EQ(Face(), "IPAゴシック");
  // Full-width characters are two half-width cells.
  EXPECT_EQ(Extent("赤").cx, 2 * Extent("ｱ").cx);
  EXPECT_EQ(Extent("ｽｹｰﾙ値:").cy, 16);
}

TEST_F(Text, JapaneseTextInksOnlyInsideItsCellsInTheTextColour) {
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(200, 0, 100));
  const std::string text = "文字列入力";
  Draw(7, 5, text);
  const SIZE size = Extent(text);
  const InkBox ink = Ink();
  // At least some 20 pixels for each of the five characters; this also keeps the bounds below from
  // passing on an empty surface.
  EXPECT_GT(ink.count, 5 * 20);
  EXPECT_GE(ink.left, 7);
  EXPECT_GE(ink.top, 5);
  EXPECT_LE(ink.right, 7 + size.cx);
  EXPECT_LE(ink.bottom, 5 + size.cy);
  // Only the two pure colours may occur, so the edges of the strokes are not blended. RGB(200, 0,
  // 100) is the pixel 0x00C80064.
  for (std::uint32_t p : surface_.pixels) EXPECT_TRUE(p == kWhite || p == 0x00C80064u) << std::hex << p;
}

TEST_F(Text, OpaqueTextFillsItsCellsWithTheBackgroundColour) {
  SetBkColor(dc_, RGB(0, 0, 255));
  SetTextColor(dc_, RGB(255, 255, 0));
  const std::string text = "色調・輝度の補正";
  Draw(3, 2, text);
  const SIZE size = Extent(text);
  const InkBox all = Ink();
  EXPECT_EQ(all.left, 3);
  EXPECT_EQ(all.top, 2);
  EXPECT_EQ(all.right, 3 + size.cx);
  EXPECT_EQ(all.bottom, 2 + 16);
  // Neither yellow nor blue is white, so a completely filled rectangle has exactly width times
  // height pixels of ink.
  EXPECT_EQ(all.count, size.cx * size.cy);
  const InkBox glyphs = Ink(0x000000FF);  // everything not background blue
  // Ink against blue also counts the white surface around the cells. That is the whole surface
  // less all.count, and what remains after taking it off is the yellow strokes.
  EXPECT_GT(glyphs.count - (surface_.width * surface_.height - all.count), 50);
}

TEST_F(Text, EveryUserInterfaceStringHasAllItsGlyphs) {
  // clang-format off
  const char* strings[] = {
      "画像読込(BMP)", "画像保存(BMP)", "画面ｲﾒｰｼﾞ読込", "最適サイズ表示", "領域設定クリア", "機能１(ﾌｨﾙﾀ－)",
      "機能４(ﾌｫﾝﾄ)", "鏡像(x)", "輪郭（エッジ）", "色調(RGB)の加減(+-)", "色調（ＲＧＢ）の変更１",
      "色調（ＹＳＨ）の変更", "カラー分布（ＲＧＢ）", "合成度合（0% ～ 100%）", "ｽｹｰﾙ値:", "ｵﾌｾｯﾄ値:",
      "実　行", "中　止", "完  了", "ｷｬﾝｾﾙ", "ﾋﾞｯﾄﾏｯﾌﾟ ﾌｧｲﾙ (*.BMP)", "すべてのﾌｧｲﾙ (*.*)",
      "スケール値が０です", "メモリーが確保できません", "画像処理メモリー", "（画面）.bmp", "凸合成(強)",
      "Kavorama（Version 3.01）", " 赤", " 緑", " 青", " 明", " 度", " 彩", " 色", " 相", "赤:", "緑:", "青:",
      "ガンマ値による補正", "データが設定されていません", "メモリーは廃棄されています", "画像縮小Ｂ", "戻 る",
  };
  // clang-format on
  GdiTable& table = CurrentGdiTable();
  // The strings are checked in the system font and in a mincho, since each may lack glyphs the
  // other has.
  LOGFONT mincho = Font(24, "標準明朝");
  HFONT minchoFont = CreateFontIndirect(&mincho);
  for (HFONT font : {GetStockObject(SYSTEM_FONT), minchoFont}) {
    RealizedFont& realized = table.Realize(font);
    for (const char* s : strings) {
      const std::string_view text(s);
      for (std::size_t pos = 0; pos < text.size();) {
        // DecodeUtf8 moves pos on to the next character, which is why the loop has no step of its
        // own.
        const char32_t c = DecodeUtf8(text, pos);
        EXPECT_TRUE(realized.HasGlyph(c)) << s << " U+" << std::hex << static_cast<unsigned>(c);
      }
    }
  }
  DeleteObject(minchoFont);
  // A sample really draws: half-width katakana and the ideographic space.
  SetBkMode(dc_, TRANSPARENT);
  Draw(0, 0, "ｽｹｰﾙ値:");
  EXPECT_GT(Ink().count, 30);
  Clear();
  Draw(0, 0, "　");
  // The ideographic space leaves no ink but is as wide as a kanji. This relies on the transparent
  // mode set above, as an opaque cell would be filled.
  EXPECT_EQ(Ink().count, 0);
  EXPECT_EQ(Extent("　").cx, Extent("赤").cx);
}

TEST_F(Text, FaceNamesResolveToInstalledFamiliesOrJapaneseFallbacks) {
  // face is the name GetTextFace reports for the font really used. "IPAMincho" comes back under
  // its Japanese name, and "ipa p gothic" is found in spite of case and spaces. Of the names not
  // installed, "Some Gothic" gets a gothic and "NoSuchFace" the mincho.
  struct Case {
    const char* asked;
    const char* face;
  };
  // clang-format off
  const Case cases[] = {
      {"標準明朝", "IPA明朝"},        {"NoSuchFace", "IPA明朝"},   {"ＭＳ ゴシック", "IPAゴシック"},
      {"ｺﾞｼｯｸ", "IPAゴシック"},       {"", "IPAゴシック"},         {"IPAMincho", "IPA明朝"},
      {"ipa p gothic", "IPA Pゴシック"}, {"DejaVu Sans", "DejaVu Sans"}, {"Some Gothic", "IPAゴシック"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const HFONT font = Use(Font(20, c.asked));
    EXPECT_EQ(Face(), c.face) << c.asked;
    TEXTMETRIC tm;
    GetTextMetrics(dc_, &tm);
    EXPECT_EQ(tm.tmHeight, 20) << c.asked;
    // The font must not be selected when it is deleted, and the next Use deletes whatever it finds
    // selected.
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

TEST_F(Text, HeightsAreCellHeightsWhenPositiveAndCharacterHeightsWhenNegative) {
  for (int height : {12, 24, 40, 63}) {
    HFONT font = Use(Font(height, "標準明朝"));
    TEXTMETRIC tm;
    GetTextMetrics(dc_, &tm);
    // A positive height includes the internal leading; a negative one, checked below, leaves it
    // out, so the leading has to be subtracted from tmHeight first.
    EXPECT_EQ(tm.tmHeight, height);
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    font = Use(Font(-height, "標準明朝"));
    GetTextMetrics(dc_, &tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, height);
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
  // Absurd sizes are bounded.
  LOGFONT huge = Font(30000, "標準明朝");
  // 30000 still fits the 16-bit members, so the bounds of 4096 and 8192 are applied when the font
  // is made or realized, not by the record.
  huge.lfWidth = 30000;
  HFONT font = Use(huge);
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  EXPECT_EQ(tm.tmHeight, 4096);
  EXPECT_EQ(tm.tmAveCharWidth, 8192);
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// The text block of the relief effects: a w x h bitmap, the font's width
// w / (code-page length of the text), the text and two spaces at (0, 0).
TEST_F(Text, AStretchedFontFillsTheRequestedWidth) {
  struct Case {
    const char* text;
    int width, height;
  };
  // With two units to a kanji, "字" in 150 pixels gets the width 150 / 2 = 75. "凸凹" has four units:
  // 150 / 4 = 37, so the text is only 4 * 37 = 148 wide.
  for (const Case& c : {Case{"字", 150, 40}, Case{"A", 120, 30}, Case{"凸凹", 150, 60}, Case{"字", 30, 60}}) {
    SCOPED_TRACE(c.text);
    Clear();
    LOGFONT lf = Font(c.height, "標準明朝");
    const int units = static_cast<int>(CodePageLength(c.text));
    lf.lfWidth = static_cast<std::int16_t>(c.width / units);
    HFONT font = Use(lf);
    TEXTMETRIC tm;
    GetTextMetrics(dc_, &tm);
    EXPECT_EQ(tm.tmAveCharWidth, c.width / units);
    EXPECT_EQ(tm.tmHeight, c.height);
    EXPECT_EQ(Extent(c.text).cx, units * (c.width / units));
    SetBkColor(dc_, RGB(0, 0, 0));
    SetTextColor(dc_, RGB(128, 0, 0));
    IntersectClipRect(dc_, 0, 0, c.width, c.height);
    // The two spaces carry the opaque background over what the division left, the last 2 pixels of
    // 150 for "凸凹". The clip cuts them off at the requested width.
    const std::string line = std::string(c.text) + "  ";
    Draw(0, 0, line);
    // IntersectClipRect can only shrink the clip, so without this reset the 120 x 30 case would
    // cut the 150 x 60 one after it.
    SelectClipRgn(dc_, 0);
    const InkBox ink = Ink(0);  // the red strokes on black
    const InkBox all = Ink();   // everything drawn
    EXPECT_EQ(all.right, c.width);
    EXPECT_EQ(all.bottom, c.height);
    EXPECT_LT(ink.left, c.width / 5);
    EXPECT_GT(ink.right, c.width * 4 / 5);
    EXPECT_GT(ink.bottom - ink.top, c.height / 2);
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

TEST_F(Text, HeavierWeightsPutMoreInk) {
  SetBkMode(dc_, TRANSPARENT);
  int previous = 0;
  for (int weight : {FW_NORMAL, FW_BOLD, FW_HEAVY}) {
    Clear();
    HFONT font = Use(Font(32, "標準明朝", weight));
    Draw(2, 2, "凸合成");
    const int ink = Ink().count;
    // Each weight needs over a tenth more ink than the one before, so 200 pixels must be followed
    // by more than 220. The first weight only has to draw something.
    EXPECT_GT(ink, previous + previous / 10) << weight;
    previous = ink;
    TEXTMETRIC tm;
    GetTextMetrics(dc_, &tm);
    EXPECT_EQ(tm.tmWeight, weight);
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

TEST_F(Text, UnderlineAndStrikeOutDrawLinesAcrossTheText) {
  SetBkMode(dc_, TRANSPARENT);
  const std::string text = "ｱｲｳ";
  for (int kind = 0; kind < 2; ++kind) {
    Clear();
    LOGFONT lf = Font(24, "IPAGothic");
    (kind == 0 ? lf.lfUnderline : lf.lfStrikeOut) = 1;
    HFONT font = Use(lf);
    Draw(4, 4, text);
    const int width = Extent(text).cx;
    // Some row is inked over the whole advance.
    bool fullRow = false;
    // The rows of the 24-pixel cell that starts at y = 4.
    for (int y = 4; y < 28; ++y) {
      int n = 0;
      // Strokes leave gaps between and inside the characters, so a row inked in all its columns is
      // the line itself.
      for (int x = 4; x < 4 + width; ++x) n += At(x, y) != kWhite;
      fullRow = fullRow || n == width;
    }
    EXPECT_TRUE(fullRow) << kind;
    EXPECT_LE(Ink().right, 4 + width);
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

TEST_F(Text, EscapementTurnsTheBaseline) {
  SetBkMode(dc_, TRANSPARENT);
  LOGFONT lf = Font(16, "IPAGothic");
  // Tenths of a degree, counted anticlockwise: 900 turns the text to run straight up from the
  // reference point.
  lf.lfEscapement = 900;  // upwards
  HFONT font = Use(lf);
  Draw(60, 60, "文字列");
  const InkBox ink = Ink();
  // Three characters now stand above each other, so the ink is much taller than wide. The bounds
  // below allow a pixel or so for rounding in the rotation.
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
  EXPECT_LE(ink.bottom, 61);
  EXPECT_GE(ink.top, 60 - Extent("文字列").cx);
  EXPECT_GE(ink.left, 59);
  EXPECT_LE(ink.right, 60 + 17);
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST_F(Text, AlignmentMovesTheCellAroundTheReferencePoint) {
  const int width = Extent("ABC").cx;
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  struct Case {
    UINT align;
    int left, top;
  };
  const Case cases[] = {
      {TA_LEFT | TA_TOP, 80, 30},
      {TA_RIGHT | TA_TOP, 80 - width, 30},
      {TA_CENTER | TA_BOTTOM, 80 - width / 2, 30 - tm.tmHeight},
      {TA_LEFT | TA_BASELINE, 80, 30 - tm.tmAscent},
  };
  // The background mode is left at GDI's default, opaque, so the green cell is filled and its box
  // can be compared exactly with the expected corner.
  SetBkColor(dc_, RGB(0, 255, 0));
  for (const Case& c : cases) {
    Clear();
    SetTextAlign(dc_, c.align);
    Draw(80, 30, "ABC");
    const InkBox box = Ink();
    EXPECT_EQ(box.left, c.left) << c.align;
    EXPECT_EQ(box.top, c.top) << c.align;
  }
  // Updating the current position: the next text follows on.
  SetTextAlign(dc_, TA_UPDATECP);
  // With TA_UPDATECP the text starts at the current position, and the (0, 0) given to Draw is
  // ignored. Each call moves the position on by the width of its text, so two calls end at 10 + 2
  // * width.
  MoveTo(dc_, 10, 40);
  Clear();
  Draw(0, 0, "ABC");
  Draw(0, 0, "ABC");
  POINT now;
  GetCurrentPositionEx(dc_, &now);
  EXPECT_EQ(now.x, 10 + 2 * width);
  EXPECT_EQ(Ink().left, 10);
  EXPECT_EQ(Ink().right, 10 + 2 * width);
}

TEST_F(Text, ByteCountsAreUtf8BytesAndTextIsClipped) {
  SetBkMode(dc_, TRANSPARENT);
  const std::string text = "赤緑青";
  // Each of these kanji takes three bytes in UTF-8.
  TextOut(dc_, 0, 0, text.data(), 3);  // the first character only
  EXPECT_LE(Ink().right, Extent("赤").cx);
  EXPECT_GT(Ink().count, 10);
  Clear();
  IntersectClipRect(dc_, 0, 0, 20, 8);
  Draw(0, 0, text);
  EXPECT_LE(Ink().right, 20);
  EXPECT_LE(Ink().bottom, 8);
  // Shows that the clip left part of the text, as the two bounds above would also hold for no ink
  // at all.
  EXPECT_GT(Ink().count, 10);
  // A negative count is refused and not taken as "up to the terminator".
  EXPECT_EQ(TextOut(dc_, 0, 0, text.data(), -1), FALSE);
}

TEST_F(Text, LatinFacesDrawJapaneseThroughTheJapaneseFallback) {
  SetBkMode(dc_, TRANSPARENT);
  HFONT font = Use(Font(16, "DejaVu Sans"));
  // DejaVu Sans has no kanji of its own, so HasGlyph answers for the fallback font as well.
  EXPECT_TRUE(CurrentGdiTable().Realize(font).HasGlyph(U'赤'));
  Draw(0, 0, "赤");
  EXPECT_GT(Ink().count, 20);
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST_F(Text, ItalicSlantsTheGlyphs) {
  SetBkMode(dc_, TRANSPARENT);
  // Mean x of the ink in the top row less that in the bottom row of a "|".
  auto slant = [&] {
    const InkBox box = Ink();
    auto mean = [&](int y) {
      // n is at least 1 for the rows asked below, because the first and last rows of the box
      // contain ink as long as something was drawn.
      double sum = 0;
      int n = 0;
      for (int x = 0; x < surface_.width; ++x) {
        if (At(x, y) != kWhite) sum += x, ++n;
      }
      return sum / n;
    };
    // bottom is exclusive, so the last inked row is one above it. A stroke that leans right is
    // further right at the top, which makes the difference positive.
    return mean(box.top) - mean(box.bottom - 1);
  };
  HFONT upright = Use(Font(40, "IPAGothic"));
  Draw(10, 10, "|");
  const double straight = slant();
  EXPECT_NEAR(straight, 0.0, 1.0);
  Clear();
  LOGFONT lf = Font(40, "IPAGothic");
  lf.lfItalic = 1;
  HFONT italic = Use(lf);
  DeleteObject(upright);
  Draw(10, 10, "|");
  // Measured against the upright stroke, so a small lean in that one does not count towards the 4
  // pixels.
  EXPECT_GT(slant(), straight + 4.0);
  TEXTMETRIC tm;
  GetTextMetrics(dc_, &tm);
  EXPECT_EQ(tm.tmItalic, 1);
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  DeleteObject(italic);
}

}  // namespace
}  // namespace win
