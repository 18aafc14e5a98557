/*
 * Turns logical fonts into sized FreeType faces and serves their metrics, advances and monochrome
 * glyph images. FontEngine picks and opens the faces, then hands them to a RealizedFont, which
 * computes its sizes and styling once in the constructor. Layout and drawing then ask for one
 * character at a time, and the results are kept per character, which is sound because nothing
 * changes the size or style later. Without a usable face the font still answers with estimated
 * metrics and empty glyphs.
 */
#include "platform/gdi/font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "platform/text/code_page_width.h"

namespace win {
namespace {

constexpr int kDefaultCellHeight = 16;
// Bounds on the size, so that one glyph image stays below 64M pixels.
constexpr int kMaxHeight = 4096;
constexpr int kMaxWidth = 8192;
constexpr double kPi = 3.14159265358979323846;
// Embedded bitmaps are refused because emboldening, slanting and turning need an outline to work
// on.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO;

int Round(double v) { return static_cast<int>(std::lround(v)); }
// Converts to FreeType's 16.16 fixed point: 0.2 becomes 13107.
FT_Fixed Fixed(double v) { return std::lround(v * 65536.0); }

// Unscaled advance of one character, 0 when the face lacks it.
FT_Fixed UnscaledAdvance(FT_Face face, char32_t c) {
  const FT_UInt index = FT_Get_Char_Index(face, c);
  FT_Fixed advance = 0;
  if (index == 0 || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return advance;
}

// Width of a half-width character in font units: the half-width katakana
// cell of a Japanese face, else the face's average width.
double HalfWidthUnits(FT_Face face) {
  if (FT_Fixed kana = UnscaledAdvance(face, U'\uFF71'); kana > 0) return static_cast<double>(kana);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // ComputeMetrics divides by this width, so a zero from the table or from a missing glyph moves
  // on to the next choice.
  if (os2 != nullptr && os2->xAvgCharWidth > 0) return os2->xAvgCharWidth;
  if (FT_Fixed x = UnscaledAdvance(face, U'x'); x > 0) return static_cast<double>(x);
  return face->units_per_EM / 2.0;
}

GlyphImage InkFromBitmap(const FT_GlyphSlot slot) {
  const FT_Bitmap& bitmap = slot->bitmap;
  GlyphImage image;
  image.left = slot->bitmap_left;
  // FreeType counts bitmap_top upwards from the baseline, while image rows run downwards, hence
  // the sign change.
  image.top = -slot->bitmap_top;
  image.width = static_cast<int>(bitmap.width);
  image.rows = static_cast<int>(bitmap.rows);
  image.ink.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.rows), 0);
  for (int y = 0; y < image.rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < image.width; ++x) {
      // Monochrome rows hold eight pixels per byte, highest bit first: x = 10 is bit 5 of byte 1.
      // Any other mode is read as one byte per pixel and cut at half coverage.
      const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
      image.ink[static_cast<std::size_t>(y * image.width + x)] = ink ? 1 : 0;
    }
  }
  return image;
}

}  // namespace

// Takes ownership of both faces, either of which may be null. The logical font is copied because
// ComputeMetrics clamps its width in place.
RealizedFont::RealizedFont(FT_Face face, FT_Face fallback, const LOGFONT& font, const FaceLocation& location)
    : face_(face), fallback_(fallback), log_(font), family_(location.family) {
  ComputeMetrics(location);
}

// The faces belong to the engine's FreeType library, and closing that library discards them, so a
// realised font must be destroyed before its FontEngine.
RealizedFont::~RealizedFont() {
  if (fallback_) FT_Done_Face(fallback_);
  if (face_) FT_Done_Face(face_);
}

void RealizedFont::ComputeMetrics(const FaceLocation& location) {
  const int weight = log_.lfWeight > 0 ? std::clamp<int>(log_.lfWeight, FW_THIN, FW_HEAVY) : FW_NORMAL;
  metrics_.tmWeight = weight;
  metrics_.tmItalic = log_.lfItalic ? 1 : 0;
  metrics_.tmUnderlined = log_.lfUnderline ? 1 : 0;
  metrics_.tmStruckOut = log_.lfStrikeOut ? 1 : 0;
  angle_ = log_.lfEscapement / 10.0 * kPi / 180.0;
  const int height = log_.lfHeight == 0 ? kDefaultCellHeight : std::clamp<int>(log_.lfHeight, -kMaxHeight, kMaxHeight);
  log_.lfWidth = static_cast<std::int16_t>(std::clamp<int>(log_.lfWidth, 0, kMaxWidth));
  // With no face to measure, the cell is taken as half as wide as it is high: a height of -24 and
  // width 0 give 24 high, 12 average and 24 maximum. Everything below this branch reads face_.
  if (face_ == nullptr) {
    metrics_.tmHeight = metrics_.tmAscent = std::abs(height);
    metrics_.tmAveCharWidth = log_.lfWidth > 0 ? log_.lfWidth : std::abs(height) / 2;
    metrics_.tmMaxCharWidth = 2 * metrics_.tmAveCharWidth;
    return;
  }
  const double upem = face_->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
  const double ascent = os2 && os2->usWinAscent ? os2->usWinAscent : face_->ascender;
  // The face's descender is negative below the baseline, whereas the OS/2 value is positive, so
  // only the former is negated.
  const double descent = os2 && os2->usWinDescent ? os2->usWinDescent : -face_->descender;
  double emY = 0;
  if (height > 0) {
    // Solves for the em size whose ascent plus descent fills the cell. With 900 and 300 units in
    // an em of 1000, height 24 gives an em of 20, ascent 18 and descent 6. Taking the descent as
    // the remainder keeps the sum exact despite rounding.
    emY = height * upem / (ascent + descent);
    metrics_.tmAscent = Round(ascent * height / (ascent + descent));
    metrics_.tmDescent = height - metrics_.tmAscent;
  } else {
    // Here the em is given and the cell follows: with the same face, -24 gives ascent 22 and
    // descent 7, so a cell of 29 with internal leading 5.
    emY = -height;
    metrics_.tmAscent = Round(ascent * emY / upem);
    metrics_.tmDescent = Round(descent * emY / upem);
  }
  metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
  metrics_.tmInternalLeading = std::max(0, metrics_.tmHeight - Round(emY));
  metrics_.tmExternalLeading = hhea ? std::max(0, Round(hhea->Line_Gap * emY / upem)) : 0;

  // The width is set by whole half-width cells, so that a full-width
  // character is exactly two of them, as in the platform's bitmap fonts.
  const double half = HalfWidthUnits(face_);
  metrics_.tmAveCharWidth = log_.lfWidth > 0 ? log_.lfWidth : std::max(1, Round(half * emY / upem));
  // The horizontal em is worked back from the rounded cell width, so it can differ from the
  // vertical one. With a half-width of 500 units in 1000 and a vertical em of 21, the cell rounds
  // to 11 and the horizontal em becomes 22.
  const double emX = metrics_.tmAveCharWidth * upem / half;
  for (FT_Face f : {face_, fallback_}) {
    // Sizes are in 1/64 point, and at 72 dpi a point is one pixel. The fallback gets the same em
    // so that its glyphs match in size.
    if (f) FT_Set_Char_Size(f, Round(emX * 64), Round(emY * 64), 72, 72);
  }
  metrics_.tmMaxCharWidth = std::max(metrics_.tmAveCharWidth, Round(face_->max_advance_width * emX / upem));
  // The low bit is set for a proportional face and clear for a fixed-width one, the reverse of
  // what its name in the Windows headers suggests.
  metrics_.tmPitchAndFamily = FT_IS_FIXED_WIDTH(face_) ? 0 : 1;

  // Weights above normal thicken the strokes, up to the usual synthetic bold
  // (an em/24 stroke) at 700 and beyond it at 900.
  if (weight > FW_NORMAL && !location.bold) {
    // In 1/64 pixel: weight 700 at an em of 24 gives 24 * 64 * 300 / 7200 = 64, one pixel. A face
    // that is already bold is left alone.
    emboldenX_ = std::lround(emX * 64 * (weight - FW_NORMAL) / (300.0 * 24.0));
    emboldenY_ = std::lround(emY * 64 * (weight - FW_NORMAL) / (300.0 * 24.0));
  }
  oblique_ = log_.lfItalic && !location.italic;

  lineThickness_ = std::max(1, Round(face_->underline_thickness * emY / upem));
  const int lastRow = metrics_.tmHeight - lineThickness_;
  // Font positions run upwards from the baseline, so a negative one lands below it: ascent 18 with
  // a scaled position of -2 and thickness 1 gives row 20. The clamp keeps the line inside the
  // cell.
  underlineTop_ = std::clamp(metrics_.tmAscent - Round(face_->underline_position * emY / upem) - lineThickness_ / 2, 0,
                             std::max(0, lastRow));
  const double strike = os2 && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : ascent / 3.0;
  strikeOutTop_ = std::clamp(metrics_.tmAscent - Round(strike * emY / upem), 0, std::max(0, lastRow));
}

// Callers must have checked that face_ is not null. When neither face has the character, the index
// stays 0 and the main face's missing-glyph shape is used.
FT_Face RealizedFont::FaceFor(char32_t c, unsigned& glyphIndex) const {
  glyphIndex = FT_Get_Char_Index(face_, c);
  if (glyphIndex != 0 || fallback_ == nullptr) return face_;
  const FT_UInt other = FT_Get_Char_Index(fallback_, c);
  if (other == 0) return face_;
  glyphIndex = other;
  return fallback_;
}

bool RealizedFont::HasGlyph(char32_t c) const {
  if (face_ == nullptr) return false;
  unsigned index = 0;
  FaceFor(c, index);
  return index != 0;
}

int RealizedFont::Advance(char32_t c) {
  if (auto it = advances_.find(c); it != advances_.end()) return it->second;
  int advance = metrics_.tmAveCharWidth * CodePageUnits(c);
  if (face_ != nullptr) {
    unsigned index = 0;
    FT_Face face = FaceFor(c, index);
    FT_Fixed scaled = 0;
    if (FT_Get_Advance(face, index, FT_LOAD_NO_HINTING, &scaled) == 0) {
      // The advance is 16.16 pixels, rounded to the nearest: 10.5 becomes 11. The extra stroke
      // width is rounded separately and added, so that thickened glyphs do not run together.
      advance = static_cast<int>((scaled + 0x8000) >> 16) + static_cast<int>((emboldenX_ + 32) >> 6);
    }
  }
  advances_.emplace(c, advance);
  return advance;
}

// Offsets run along the unturned baseline and are sums of whole-pixel advances, without kerning.
// The loop ends only because DecodeUtf8 moves pos forward.
TextLine RealizedFont::Layout(std::string_view utf8) {
  TextLine line;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t c = DecodeUtf8(utf8, pos);
    line.chars.push_back({c, line.width});
    line.width += Advance(c);
  }
  return line;
}

// The returned reference stays valid while more glyphs are added, as an unordered_map does not
// move its elements. A glyph that fails to render is kept as an empty image and not tried again.
const GlyphImage& RealizedFont::Glyph(char32_t c) {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  return glyphs_.emplace(c, Render(c)).first->second;
}

GlyphImage RealizedFont::Render(char32_t c) {
  if (face_ == nullptr) return {};
  unsigned index = 0;
  FT_Face face = FaceFor(c, index);
  if (FT_Load_Glyph(face, index, kLoadFlags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return {};
  FT_Outline* outline = &face->glyph->outline;
  if (emboldenX_ > 0) FT_Outline_EmboldenXY(outline, emboldenX_, emboldenY_);
  if (oblique_) {
    // Shifts each point right by a fifth of its height: 10 pixels above the baseline moves 2
    // pixels.
    FT_Matrix shear{0x10000, Fixed(0.2), 0, 0x10000};
    FT_Outline_Transform(outline, &shear);
  }
  if (angle_ != 0) {
    const double cs = std::cos(angle_);
    const double sn = std::sin(angle_);
    // A counter-clockwise rotation in FreeType's axes, where y points up. It comes after the
    // slant, which must follow the letter's own upright and not the device's.
    FT_Matrix turn{Fixed(cs), Fixed(-sn), Fixed(sn), Fixed(cs)};
    FT_Outline_Transform(outline, &turn);
  }
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return {};
  // The face has a single glyph slot that the next load overwrites, so the pixels are copied out
  // at once.
  return InkFromBitmap(face->glyph);
}

FontEngine::FontEngine() {
  // A null library makes every OpenFace call fail, which leads to fonts without a face.
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FontEngine::~FontEngine() {
  if (library_) FT_Done_FreeType(library_);
}

// FreeType maps the file and reads the pages a face uses, not the whole
// font (a Japanese font is several megabytes).
FT_Face FontEngine::OpenFace(const FaceLocation& location) {
  if (library_ == nullptr || location.file.empty()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library_, location.file.c_str(), location.index, &face) != 0) return nullptr;
  return face;
}

std::shared_ptr<RealizedFont> FontEngine::Realize(const LOGFONT& font) {
  FaceLocation location = matcher_.Find(font);
  FT_Face face = OpenFace(location);
  if (face == nullptr) {
    // The location is replaced along with the face, because its bold and italic flags decide
    // whether RealizedFont adds those styles itself. If this face fails too, the font is built
    // with none.
    location = matcher_.Japanese(false, font.lfWeight, font.lfItalic != 0);
    face = OpenFace(location);
  }
  FT_Face fallback = nullptr;
  // A Japanese face needs no second one; any other gets a plain Japanese face for the characters
  // it lacks.
  if (face != nullptr && !location.japanese) fallback = OpenFace(matcher_.Japanese(false, FW_NORMAL, false));
  return std::make_shared<RealizedFont>(face, fallback, font, location);
}

}  // namespace win
