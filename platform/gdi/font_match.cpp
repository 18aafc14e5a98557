/*
 * Finds font files through a fontconfig configuration owned by each FontMatcher. Find tries the
 * requested name and accepts the match only if it really bears that name; otherwise it goes to
 * Japanese, which picks a Gothic or Mincho face. LocationOf copies what the engine needs out of a
 * match, so the pattern can be destroyed straight afterwards. Families lists the installed fonts
 * instead, grouped by shown name and sorted for enumeration.
 */
#include "platform/gdi/font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <tuple>

namespace win {
namespace {

const FcChar8* U8(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

// The unsigned char parameter matters: std::tolower is undefined for the negative values that
// UTF-8 bytes may have as plain char.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The string fontconfig returns belongs to the pattern, so it is copied. A missing value gives an
// empty string, which the loops over family names take as the end of the list.
std::string StringAt(FcPattern* pattern, const char* object, int index) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

int IntOf(FcPattern* pattern, const char* object, int fallback) {
  int value = 0;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

bool HasJapanese(FcPattern* pattern) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) != FcResultMatch) return false;
  return FcLangSetHasLang(langs, U8("ja")) == FcLangEqual;
}

// Needed because fontconfig offers its nearest font even when the family is not installed. A font
// may carry several names, for example an English and a Japanese one, and any of them may match.
bool HasFamily(FcPattern* pattern, const std::string& name) {
  const std::string wanted = FamilyNameKey(name);
  for (int i = 0;; ++i) {
    const std::string family = StringAt(pattern, FC_FAMILY, i);
    if (family.empty()) return false;
    if (FamilyNameKey(family) == wanted) return true;
  }
}

// The Japanese name of a family when it has one, else its first name.
std::string ShownFamilyName(FcPattern* pattern) {
  for (int i = 0;; ++i) {
    const std::string family = StringAt(pattern, FC_FAMILY, i);
    if (family.empty()) break;
    // The two lists run in parallel: the language at index i belongs to the family name at index
    // i.
    if (StringAt(pattern, FC_FAMILYLANG, i) == "ja") return family;
  }
  return StringAt(pattern, FC_FAMILY, 0);
}

// Fontconfig has its own weight scale, on which regular is 80 and bold 200; these become 400 and
// 700.
int WindowsWeight(int fcWeight) {
  const int weight = FcWeightToOpenType(fcWeight);
  return weight > 0 ? weight : FW_NORMAL;
}

}  // namespace

struct FontMatcher::Config {
  // This may be null when loading fails; Match then finds nothing and Families returns an empty
  // list.
  FcConfig* config = FcInitLoadConfigAndFonts();
  ~Config() {
    if (config) FcConfigDestroy(config);
  }

  // The best installed match for family/weight/slant (after the usual
  // substitutions); null when there is none.
  FcPattern* Match(const std::string& family, bool japanese, int weight, bool italic) {
    if (config == nullptr) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, U8(family.c_str()));
    if (japanese) {
      FcLangSet* langs = FcLangSetCreate();
      // The language only steers the choice and does not exclude other fonts, which is why
      // Japanese checks the match afterwards.
      FcLangSetAdd(langs, U8("ja"));
      FcPatternAddLangSet(pattern, FC_LANG, langs);
      FcLangSetDestroy(langs);
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : FW_NORMAL));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have been applied, the configuration's rules first
    // and the defaults after them.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    // The caller owns the returned pattern and must destroy it.
    return match;
  }
};

FontMatcher::FontMatcher() : config_(std::make_unique<Config>()) {}
// Defaulted here rather than in the class, because unique_ptr needs the complete Config to delete
// it.
FontMatcher::~FontMatcher() = default;

namespace {

FaceLocation LocationOf(FcPattern* match) {
  FaceLocation location;
  location.file = StringAt(match, FC_FILE, 0);
  location.index = IntOf(match, FC_INDEX, 0);
  location.family = ShownFamilyName(match);
  // The configuration may mark a regular face as bold or italic and ask for
  // synthetic emboldening or slanting; only real bold and italic faces count.
  FcBool synthetic = FcFalse;
  const bool emboldened = FcPatternGetBool(match, FC_EMBOLDEN, 0, &synthetic) == FcResultMatch && synthetic;
  FcMatrix* matrix = nullptr;
  const bool slanted = FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch;
  // A regular face marked for synthetic emboldening can report a bold weight. Leaving bold false
  // makes RealizedFont thicken the outlines itself.
  location.bold = IntOf(match, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD && !emboldened;
  location.italic = IntOf(match, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN && !slanted;
  location.japanese = HasJapanese(match);
  return location;
}

}  // namespace

FaceLocation FontMatcher::Japanese(bool mincho, int weight, bool italic) {
  const char* preferred = mincho ? "IPAMincho" : "IPAGothic";
  const char* generic = mincho ? "serif" : "sans-serif";
  // The named face is tried first, then the generic family. If neither match has Japanese and a
  // file, the empty location returned makes OpenFace give null.
  for (const char* family : {preferred, generic}) {
    FcPattern* match = config_->Match(family, true, weight, italic);
    if (match == nullptr) continue;
    FaceLocation location = LocationOf(match);
    FcPatternDestroy(match);
    if (location.japanese && !location.file.empty()) return location;
  }
  return {};
}

FaceLocation FontMatcher::Find(const LOGFONT& font) {
  const std::string name(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  const bool italic = font.lfItalic != 0;
  if (!name.empty() && name != kSystemFaceName) {
    FcPattern* match = config_->Match(name, false, font.lfWeight, italic);
    if (match != nullptr) {
      // The names have to be compared while the match still exists, before FcPatternDestroy.
      const bool installed = HasFamily(match, name);
      FaceLocation location = LocationOf(match);
      FcPatternDestroy(match);
      if (installed && !location.file.empty()) return location;
    }
  }
  // A name that is not installed still steers the style: "Foo Sans" falls back to Gothic, plain
  // "Foo" to Mincho.
  const bool gothic = name.empty() || name == kSystemFaceName || IsGothicName(name);
  return Japanese(!gothic, font.lfWeight, italic);
}

std::vector<FamilyInfo> FontMatcher::Families() {
  std::vector<FamilyInfo> families;
  if (config_->config == nullptr) return families;
  // An empty pattern matches every font in the configuration.
  FcPattern* all = FcPatternCreate();
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_LANG, FC_SPACING, nullptr);
  FcFontSet* set = FcFontList(config_->config, all, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(all);
  if (set == nullptr) return families;
  std::map<std::string, FamilyInfo> byName;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    const std::string name = ShownFamilyName(font);
    if (name.empty()) continue;
    // Fonts with the same shown name share one entry, and the map keeps the entries ordered by
    // name.
    FamilyInfo& info = byName[name];
    info.name = name;
    info.japanese = info.japanese || HasJapanese(font);
    info.fixedPitch = IntOf(font, FC_SPACING, 0) == FC_MONO;
    FamilyInfo::Style style{StringAt(font, FC_STYLE, 0), WindowsWeight(IntOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR)),
                            IntOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN};
    // A style name already present is dropped, so the first font listed for it supplies the weight
    // and slant.
    const bool known = std::any_of(info.styles.begin(), info.styles.end(),
                                   [&](const FamilyInfo::Style& s) { return s.name == style.name; });
    if (!known) info.styles.push_back(style);
  }
  FcFontSetDestroy(set);
  for (auto& entry : byName) {
    std::sort(entry.second.styles.begin(), entry.second.styles.end(),
              [](const FamilyInfo::Style& a, const FamilyInfo::Style& b) {
                // Upright styles come first, then lighter ones: Regular 400, Bold 700, Italic 400.
                // EnumFontFamilies shows the first one for the whole family.
                return std::tie(a.italic, a.weight, a.name) < std::tie(b.italic, b.weight, b.name);
              });
    families.push_back(std::move(entry.second));
  }
  // The partition is stable, so each group keeps the name order of the map.
  std::stable_partition(families.begin(), families.end(), [](const FamilyInfo& f) { return f.japanese; });
  return families;
}

std::string FamilyNameKey(const std::string& name) {
  std::string key = Lower(name);
  // "MS Gothic" and "msgothic" get the same key; only the ASCII blank is removed, not a full-width
  // one.
  key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
  return key;
}

bool IsGothicName(const std::string& name) {
  const std::string lower = Lower(name);
  // The Japanese spellings, full-width and half-width, are looked up in the name as given, the
  // Latin ones in its lower-case copy.
  return Contains(name, "ゴシック") || Contains(name, "ｺﾞｼｯｸ") || Contains(lower, "gothic") || Contains(lower, "sans");
}

}  // namespace win
