// The stretched text block: its size, colours and font fields, a character
// filling the whole width, the weight and face fallback, refusals; and the
// font enumeration callback.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "effects/font_select.h"
#include "effects/render_text_block.h"
#include "platform/gdi/font_enum.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"
#include "tests/app/text_block_pixels.h"

namespace kavora::testing {
namespace {

// Renders short texts into blocks and judges them by their pixels, since the glyph shapes depend
// on the installed fonts. The fixture's Render builds a style, lets RenderTextBlock draw with the
// caller's font record and hands back the pixels, with width 0 for a refused block. The font
// record goes both ways: the style's size and weight are written into it, so a test can inspect it
// after the call. The last test leaves the rendering aside and checks the enumeration callback,
// which stores its result in a shared font record.
constexpr std::int32_t kGreen = MakeColour(0, 128, 0);

// The default face is the one the fallback test treats as unknown, so tests that name no face draw
// with the Mincho fallback. The height of 24 gives way to the style's height once a block is
// drawn.
win::LOGFONT MinchoDefaults(const char* face = "標準明朝") {
  win::LOGFONT font;
  font.lfHeight = 24;
  std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
  return font;
}

class RenderTextBlockTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(editor_.Start(), 1); }

  // The font is taken by reference because RenderTextBlock changes it. A test that compares
  // several drawings therefore starts each one from a fresh record.
  TextBlockPixels Render(const std::string& text, int width, int height, int weight, win::LOGFONT& font,
                         std::int32_t colour = kGreen) {
    const TextStyle style = MakeTextStyle(text, width, height, weight, colour);
    return TakeTextBlock(RenderTextBlock(editor_.State().mainWindow, text, style, font));
  }

  EditorHarness editor_;
};

TEST_F(RenderTextBlockTest, BlockOfTheStyleSizeWithGlyphsInTheTextColourOnBlack) {
  const struct {
    std::int32_t colour;
    Rgb glyph;
  } cases[] = {{kGreen, {0, 128, 0}},
               {MakeColour(255, 128, 255), {255, 128, 255}},
               {MakeColour(128, 0, 0), {128, 0, 0}}};
  for (const auto& c : cases) {
    win::LOGFONT font = MinchoDefaults();
    const TextBlockPixels drawn = Render("文字ab", 90, 30, 400, font, c.colour);
    ASSERT_EQ(drawn.width, 90);
    ASSERT_EQ(drawn.height, 30);
    // At least a twentieth of the block, 135 of 2700 pixels, must be glyph, so that an empty block
    // cannot pass the colour check below.
    EXPECT_GT(drawn.GlyphCount(), 90 * 30 / 20);
    for (const Rgb& p : drawn.pixels) {
      // Each pixel is either black or exactly the text colour; smoothed edges with colours in
      // between would fail.
      if (p != Rgb{}) {
        ASSERT_EQ(p, c.glyph);
      }
    }
  }
}

TEST_F(RenderTextBlockTest, SetsTheFontFieldsFromTheStyleCountingFullWidthTwice) {
  const struct {
    const char* text;
    int width, height, weight;
    // Full-width characters count as two units and half-width ones as one, and the division drops
    // the remainder: 300 / 6 gives 50, and 121 / 2 gives 60.
    int lfWidth;  // width / code-page units
  } cases[] = {
      {"A", 120, 40, 200, 120},
      {"あ", 120, 40, 800, 60},
      {"ab", 121, 33, 400, 60},
      {"漢字ｶﾅ", 300, 50, 0, 50},  // 2 + 2 + 1 + 1 units
  };
  for (const auto& c : cases) {
    win::LOGFONT font = MinchoDefaults();
    font.lfItalic = 1;
    // A slant of 900 is set beforehand to show that the call resets it to 0, while the italic flag
    // survives.
    font.lfEscapement = 900;
    const TextBlockPixels drawn = Render(c.text, c.width, c.height, c.weight, font);
    ASSERT_EQ(drawn.width, c.width) << c.text;
    EXPECT_EQ(font.lfWidth, c.lfWidth) << c.text;
    EXPECT_EQ(font.lfHeight, c.height) << c.text;
    EXPECT_EQ(font.lfWeight, c.weight) << c.text;
    EXPECT_EQ(font.lfEscapement, 0) << c.text;
    EXPECT_EQ(font.lfItalic, 1) << c.text;  // what the style does not decide stays
    EXPECT_STREQ(font.lfFaceName, "標準明朝");
  }
}

TEST_F(RenderTextBlockTest, OneCharacterIsStretchedOverTheWholeWidth) {
  // The glyph's natural width at these heights is about the height; a real
  // stretch makes it span most of every width.
  const struct {
    const char* text;
    int width, height;
  } cases[] = {{"M", 60, 40}, {"M", 400, 40}, {"回", 90, 60}, {"回", 600, 40}, {"■", 800, 30}};
  for (const auto& c : cases) {
    win::LOGFONT font = MinchoDefaults();
    const TextBlockPixels drawn = Render(c.text, c.width, c.height, 400, font);
    // Span(true) measures across the columns and Span(false) down the rows. At width 600 the glyph
    // must begin before column 100 and end after column 500.
    const auto [first, last] = drawn.Span(true);
    ASSERT_GE(first, 0) << c.text << " " << c.width;
    EXPECT_LT(first, c.width / 6) << c.text << " " << c.width;
    EXPECT_GT(last, c.width * 5 / 6) << c.text << " " << c.width;
    const auto [top, bottom] = drawn.Span(false);
    EXPECT_GT(bottom - top, c.height / 2) << c.text << " " << c.width;
  }
}

TEST_F(RenderTextBlockTest, CharactersShareTheWidthByTheirUnits) {
  // "回" takes two units, "M" one: in "回M" the full-width character ends
  // near two thirds of the block, in "回回" near the half.
  const struct {
    // A unit is the block width divided by the units in the text. "回M" has three units of 100, so
    // the second cell begins at 200; "MM回" has four of 75, so its second M begins at 75.
    const char* text;
    int secondStart;  // where the second character's cell begins
  } cases[] = {{"回M", 200}, {"回回", 150}, {"MM回", 75}};
  for (const auto& c : cases) {
    win::LOGFONT font = MinchoDefaults();
    const TextBlockPixels drawn = Render(c.text, 300, 40, 400, font);
    int gapEnd = -1;  // last empty column before the second character
    // The search covers 25 columns on either side of the expected border and stops at the first
    // column without a glyph pixel, as one is enough to prove a gap.
    for (int x = c.secondStart - 25; x < c.secondStart + 25 && gapEnd < 0; ++x) {
      bool empty = true;
      for (int y = 0; y < drawn.height && empty; ++y) empty = !drawn.Glyph(x, y);
      if (empty) gapEnd = x;
    }
    EXPECT_GE(gapEnd, 0) << c.text << ": no gap between the characters near " << c.secondStart;
  }
}

TEST_F(RenderTextBlockTest, TheTextStandsUprightInTheBlock) {
  // Each glyph sits in one half of the cell, so a block with its rows in reverse order would fail.
  // With a height of 80 the halves meet at row 40.
  const struct {
    const char* text;
    bool top;  // its glyph lies in the upper half of the cell
  } cases[] = {{"_", false}, {"^", true}, {"｡", false}};
  for (const auto& c : cases) {
    win::LOGFONT font = MinchoDefaults();
    const TextBlockPixels drawn = Render(c.text, 60, 80, 400, font);
    const auto [first, last] = drawn.Span(false);
    ASSERT_GE(first, 0) << c.text;
    if (c.top) {
      EXPECT_LT(last, 40) << c.text;
    } else {
      EXPECT_GE(first, 40) << c.text;
    }
  }
}

TEST_F(RenderTextBlockTest, HeavierWeightDrawsMoreGlyphPixels) {
  // Starting from 0 also requires the lightest weight to draw something.
  int previous = 0;
  for (const int weight : {400, 600, 900}) {
    win::LOGFONT font = MinchoDefaults();
    const int count = Render("永字", 160, 60, weight, font).GlyphCount();
    EXPECT_GT(count, previous) << weight;
    previous = count;
  }
}

TEST_F(RenderTextBlockTest, AnUnknownFaceDrawsWithTheMinchoFace) {
  win::LOGFONT unknown = MinchoDefaults();
  win::LOGFONT mincho = MinchoDefaults("IPA明朝");
  win::LOGFONT gothic = MinchoDefaults("IPAゴシック");
  const std::vector<Rgb> fallback = Render("明朝体", 180, 50, 400, unknown).pixels;
  EXPECT_EQ(fallback, Render("明朝体", 180, 50, 400, mincho).pixels);
  // The Gothic drawing must differ, otherwise the equality above would say nothing about which
  // face was used.
  EXPECT_NE(fallback, Render("明朝体", 180, 50, 400, gothic).pixels);
}

TEST_F(RenderTextBlockTest, RefusesAnEmptyTextAndSizesOutsideTheLimits) {
  // Widths from 1 to 8192 and heights from 1 to 2560 are within the limits; the cases lie just
  // outside or below zero. A refusal must also leave the font record untouched, byte for byte.
  const struct {
    const char* text;
    int width, height;
  } cases[] = {{"", 50, 20}, {"a", 0, 20}, {"a", 50, 0}, {"a", 8193, 20}, {"a", 50, 2561}, {"a", -5, 20}};
  for (const auto& c : cases) {
    win::LOGFONT font = MinchoDefaults();
    const win::LOGFONT before = font;
    EXPECT_EQ(Render(c.text, c.width, c.height, 400, font).width, 0) << c.width << "x" << c.height;
    EXPECT_EQ(std::memcmp(&font, &before, sizeof font), 0) << c.width << "x" << c.height;
  }
  win::LOGFONT font = MinchoDefaults();
  // The greatest allowed width still succeeds, which pins the limit from the inside.
  EXPECT_EQ(Render("a", 8192, 4, 400, font).width, 8192);
}

TEST(FontSelectProc, KeepsTheFirstFontOfferedAndStopsTheEnumeration) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  struct Seen {
    int calls = 0;
    win::LOGFONT first;
  } seen;
  // This callback returns 1 to go on, so it counts the fonts and keeps the first as the reference.
  // More than one is needed, or stopping early could not be told from reaching the end.
  win::EnumFontFamilies(
      0, nullptr,
      [](const win::LOGFONT* font, const win::TEXTMETRIC*, int, win::LPARAM data) {
        Seen& s = *reinterpret_cast<Seen*>(data);
        if (s.calls++ == 0) s.first = *font;
        return 1;
      },
      reinterpret_cast<win::LPARAM>(&seen));
  ASSERT_GT(seen.calls, 1);
  // The record is shared, so it is cleared first to make sure that what is compared below was
  // written by this enumeration.
  EnumeratedFont() = win::LOGFONT{};
  // EnumFontFamilies returns the callback's last value, so 0 means that the callback asked to
  // stop.
  EXPECT_EQ(win::EnumFontFamilies(0, nullptr, FONTSELECTPROC, 0), 0);
  EXPECT_EQ(std::memcmp(&EnumeratedFont(), &seen.first, sizeof seen.first), 0);
  EXPECT_STRNE(EnumeratedFont().lfFaceName, "");
}

}  // namespace
}  // namespace kavora::testing
