#include "platform/kernel/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/kernel/files.h"

namespace win {
namespace {

constexpr const char* kDomain = "kavora";
constexpr std::string_view kJapanese = "ja";

// Empty while the interface is Japanese: Tr then returns its text as it is.
std::string& ChosenCatalog() {
  static std::string language;
  return language;
}

std::filesystem::path CatalogFile(const std::string& folder, std::string_view lang) {
  return std::filesystem::path(folder) / lang / "LC_MESSAGES" / (std::string(kDomain) + ".mo");
}

// A name made of letters, digits, '_' and '@' only, so that it names a
// folder below the catalogs and nothing else.
bool IsLanguageName(std::string_view lang) {
  if (lang.empty()) return false;
  for (const char c : lang) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter && c != '_' && c != '@') return false;
  }
  return true;
}

// The C library translates only under a locale other than "C" and reads
// LANGUAGE only then; C.UTF-8 is built into the C library, so no generated
// locale is needed. Only the messages category changes.
bool UseCatalog(const std::string& folder, std::string_view lang) {
  if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr) return false;
  setenv("LANGUAGE", std::string(lang).c_str(), 1);
  if (bindtextdomain(kDomain, folder.c_str()) == nullptr) return false;
  bind_textdomain_codeset(kDomain, "UTF-8");
  ChosenCatalog() = lang;
  return true;
}

}  // namespace

const char* Tr(const char* text) {
  if (ChosenCatalog().empty() || text == nullptr || *text == '\0') return text;
  return dgettext(kDomain, text);
}

std::string CatalogFolder() {
  const std::string folder = ExecutableFolder();
  const std::string build = KAVORA_BUILD_FOLDER;
  const bool inBuild = folder == build || folder.starts_with(build + "/");
  return inBuild ? std::string(KAVORA_BUILD_LOCALE_FOLDER) : folder + "/" + KAVORA_INSTALLED_LOCALE_FOLDER;
}

bool ChooseLanguage(std::string_view lang, std::string_view program) {
  ChosenCatalog().clear();
  if (lang.empty()) {
    const char* environment = std::getenv("KAVORA_LANG");
    lang = environment != nullptr ? environment : "";
  }
  if (lang.empty() || lang == kJapanese) return true;
  const std::string folder = CatalogFolder();
  std::error_code error;
  if (IsLanguageName(lang) && std::filesystem::is_regular_file(CatalogFile(folder, lang), error) &&
      UseCatalog(folder, lang)) {
    return true;
  }
  std::fprintf(stderr, "%.*s: no interface in language '%.*s' (there are ja and the catalogs in %s); using ja\n",
               static_cast<int>(program.size()), program.data(), static_cast<int>(lang.size()), lang.data(),
               folder.c_str());
  return false;
}

std::string CurrentLanguage() { return ChosenCatalog().empty() ? std::string(kJapanese) : ChosenCatalog(); }

}  // namespace win
