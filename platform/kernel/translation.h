// The interface's language. Japanese, the texts as the sources write them,
// is the default whatever the locale says; another language is chosen
// explicitly (--lang, or KAVORA_LANG in the environment) and is read from
// its GNU gettext catalog, share/locale/LANG/LC_MESSAGES/kavora.mo. The
// Japanese texts are the catalogs' msgids.
#pragma once

#include <string>
#include <string_view>

namespace win {

// Marks a text for the catalog where it is defined (a constant, a table);
// Tr translates it where it is shown.
constexpr const char* N_(const char* text) { return text; }

// The text in the chosen language: the catalog's translation, or the text
// itself in Japanese or when the catalog has none. The pointer stays valid.
const char* Tr(const char* text);

// Chooses the language: lang (from --lang), else KAVORA_LANG, else
// Japanese. "ja" is Japanese; another name needs its catalog. An unknown
// name is said in one line on standard error (program: ...) and Japanese
// is used. Returns whether the language asked for is in use.
bool ChooseLanguage(std::string_view lang, std::string_view program);

// The language in use: "ja" or the name of the chosen catalog.
std::string CurrentLanguage();

// The folder holding the catalogs (LANG/LC_MESSAGES/kavora.mo): the
// build's for a program of the build tree, else the installed one beside
// the program (../share/locale from bin).
std::string CatalogFolder();

}  // namespace win
