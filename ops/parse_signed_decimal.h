// The signed decimal reader of the parameter fields.
#pragma once

#include <cstdint>

namespace kavora {

// Reads a signed decimal number: blanks are skipped until a sign has been
// seen, one sign ('-' or '+') may stand anywhere among the digits and
// applies to the whole number, and reading stops at the first other
// character (or a second sign, or a blank after the sign). Digits
// accumulate with 32-bit wrapping. A null text gives 0.
std::int32_t ParseSignedDecimal(const char* text);

}  // namespace kavora
