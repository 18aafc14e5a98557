// Command lines of outside programs, split into an argument vector without
// any shell. Blanks separate words; double quotes group a word that holds
// blanks or other characters; backslashes are literal except before a
// double quote, where 2n backslashes give n and open or close a quoted
// part, and 2n+1 give n and a literal quote. QuoteArgument writes a word
// so that SplitCommandLine reads it back unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win {

std::vector<std::string> SplitCommandLine(std::string_view commandLine);

std::string QuoteArgument(std::string_view argument);

}  // namespace win
