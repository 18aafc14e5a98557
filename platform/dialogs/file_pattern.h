// File-name patterns of the file dialog's filters: '*' stands for any run
// of characters, '?' for one character, and letters match in either case,
// so "*.BMP" also lists "photo.bmp". Several patterns may be given
// separated by ';'. As on the original platform, "*.*" also matches a name
// without any dot.
#pragma once

#include <string_view>

namespace win {

bool MatchesFilePattern(std::string_view pattern, std::string_view name);

// True when the text holds '*' or '?', i.e. names a filter, not a file.
bool IsFilePattern(std::string_view text);

}  // namespace win
