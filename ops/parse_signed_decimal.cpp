/*
 * Reads text into a 32-bit integer in one pass, holding the magnitude unsigned and applying the
 * sign only at the end, so "12-3" gives -123 and "1 2" gives 12.
 */
#include "ops/parse_signed_decimal.h"

namespace kavora {

std::int32_t ParseSignedDecimal(const char* text) {
  if (text == nullptr) return 0;
  std::uint32_t value = 0;  // unsigned, so that overflow wraps
  bool signSeen = false;
  bool negative = false;
  for (const char* c = text;; ++c) {
    if (*c == ' ') {
      if (signSeen) break;
    } else if (*c == '-' || *c == '+') {
      if (signSeen) break;
      signSeen = true;
      negative = *c == '-';
    } else if (*c >= '0' && *c <= '9') {
      value = value * 10u + static_cast<std::uint32_t>(*c - '0');
    } else {
      break;
    }
  }
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace kavora
