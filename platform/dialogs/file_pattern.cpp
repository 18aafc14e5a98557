/*
 * Tests a file name against a filter that may hold several patterns separated by ';'.
 * MatchesFilePattern cuts the filter at each semicolon, trims the blanks and hands the piece to
 * MatchOne, stopping at the first hit. MatchOne walks pattern and name side by side and falls back
 * to the latest star on a mismatch.
 */
#include "platform/dialogs/file_pattern.h"

#include <cctype>

#include "platform/text/code_page_width.h"

namespace win {
namespace {

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// One pattern against the whole name, by the usual greedy walk with one
// remembered star (linear in practice, no recursion).
bool MatchOne(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = std::string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      DecodeUtf8(name, n);  // one whole character
    } else if (p < pattern.size() && pattern[p] != '*' && SameLetter(pattern[p], name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starName = n;
    } else if (star != std::string_view::npos) {
      // The star takes one more whole character and the rest is retried: "a*bc" on "abbc" fails at
      // the second b, then matches with the star holding one b.
      p = star + 1;
      DecodeUtf8(name, starName);
      n = starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool MatchesFilePattern(std::string_view pattern, std::string_view name) {
  while (true) {
    std::size_t semicolon = pattern.find(';');
    std::string_view one = Trimmed(pattern.substr(0, semicolon));
    // Empty pieces are skipped, so an empty filter matches nothing.
    if (!one.empty() && MatchOne(one, name)) return true;
    if (semicolon == std::string_view::npos) return false;
    pattern.remove_prefix(semicolon + 1);
  }
}

bool IsFilePattern(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace win
