// Realised fonts: FreeType faces sized for one logical font, with its text
// metrics and monochrome glyph images.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/font_match.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace win {

// One glyph as ink pixels: rows top-down, 1 = ink. left/top place the
// image's top-left corner relative to the glyph's origin on the baseline
// (device axes, y down).
struct GlyphImage {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> ink;
};

// A line of text laid out along the baseline: each character with its
// offset from the start, and the total advance.
struct TextLine {
  struct Placed {
    char32_t c;
    int offset;
  };
  std::vector<Placed> chars;
  int width = 0;
};

class RealizedFont {
 public:
  RealizedFont(FT_FaceRec_* face, FT_FaceRec_* fallback, const LOGFONT& font, const FaceLocation& location);
  ~RealizedFont();
  RealizedFont(const RealizedFont&) = delete;
  RealizedFont& operator=(const RealizedFont&) = delete;

  const TEXTMETRIC& Metrics() const { return metrics_; }
  const std::string& Family() const { return family_; }
  // Advance along the baseline in whole pixels.
  int Advance(char32_t c);
  TextLine Layout(std::string_view utf8);
  // Whether the face (or its Japanese fallback) has a glyph for c.
  bool HasGlyph(char32_t c) const;
  // The glyph, turned by the font's escapement.
  const GlyphImage& Glyph(char32_t c);
  // Underline and strike-out lines: offset below the top of the cell, and thickness.
  int UnderlineTop() const { return underlineTop_; }
  int StrikeOutTop() const { return strikeOutTop_; }
  int LineThickness() const { return lineThickness_; }
  double Angle() const { return angle_; }  // radians, counter-clockwise

 private:
  FT_FaceRec_* FaceFor(char32_t c, unsigned& glyphIndex) const;
  void ComputeMetrics(const FaceLocation& location);
  GlyphImage Render(char32_t c);

  FT_FaceRec_* face_;
  FT_FaceRec_* fallback_;
  LOGFONT log_;
  std::string family_;
  TEXTMETRIC metrics_;
  long emboldenX_ = 0;  // 26.6 extra stroke width
  long emboldenY_ = 0;
  bool oblique_ = false;
  double angle_ = 0;
  int underlineTop_ = 0;
  int strikeOutTop_ = 0;
  int lineThickness_ = 1;
  std::unordered_map<char32_t, int> advances_;
  std::unordered_map<char32_t, GlyphImage> glyphs_;
};

class FontEngine {
 public:
  FontEngine();
  ~FontEngine();
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  // Never null: a font whose face cannot be opened uses the system face.
  std::shared_ptr<RealizedFont> Realize(const LOGFONT& font);
  FontMatcher& Matcher() { return matcher_; }

 private:
  FT_FaceRec_* OpenFace(const FaceLocation& location);

  FT_LibraryRec_* library_ = nullptr;
  FontMatcher matcher_;
};

}  // namespace win
