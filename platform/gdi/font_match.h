// Finding font files for logical fonts through fontconfig.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/font.h"

namespace win {

// The face name of the stock fonts; it stands for the Japanese Gothic face.
inline constexpr char kSystemFaceName[] = "System";

struct FaceLocation {
  std::string file;
  int index = 0;
  std::string family;  // the family as enumeration shows it (its Japanese name when it has one)
  bool bold = false;   // the face itself is bold (no emboldening needed)
  bool italic = false;
  bool japanese = false;  // the face has Japanese glyphs
};

// One installed family with its styles, for enumeration.
struct FamilyInfo {
  std::string name;  // the name shown: the Japanese name when it has one
  bool japanese = false;
  bool fixedPitch = false;
  struct Style {
    std::string name;
    int weight = FW_NORMAL;
    bool italic = false;
  };
  std::vector<Style> styles;
};

// The fontconfig configuration of one object table.
class FontMatcher {
 public:
  FontMatcher();
  ~FontMatcher();
  FontMatcher(const FontMatcher&) = delete;
  FontMatcher& operator=(const FontMatcher&) = delete;

  // The face for a logical font: an installed family of that name; a Gothic
  // name (or the system or an empty name) gives the Japanese Gothic face,
  // any other name the Japanese Mincho face.
  FaceLocation Find(const LOGFONT& font);
  // The Japanese Gothic (mincho false) or Mincho face.
  FaceLocation Japanese(bool mincho, int weight, bool italic);
  std::vector<FamilyInfo> Families();

 private:
  struct Config;
  std::unique_ptr<Config> config_;
};

// Family names compare by this key: ASCII letters in lower case, blanks removed.
std::string FamilyNameKey(const std::string& name);

// A name that asks for a Gothic (sans-serif) face: "ゴシック", "Gothic", "Sans".
bool IsGothicName(const std::string& name);

}  // namespace win
