/*
 * Thin wrappers over memset, a string_view search and memcmp that turn the outcomes into plain int
 * codes and keep no state.
 */
#include "image/byte_helpers.h"

#include <cstring>
#include <string_view>

namespace kavora {

int FillBytes(void* buffer, unsigned char value, std::size_t count) {
  if (count == 0) return 0;
  std::memset(buffer, value, count);
  return 1;
}

int FindText(const char* text, const char* pattern) {
  if (text == nullptr || pattern == nullptr) return -1;
  std::string_view haystack(text);
  std::string_view needle(pattern);
  // Without the empty test, find would report an empty pattern as a match at position 0.
  if (haystack.empty() || needle.empty() || needle.size() > haystack.size()) return -1;
  std::size_t at = haystack.find(needle);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int SameBytes(const void* a, const void* b, int count) {
  if (count <= 0) return 0;
  return std::memcmp(a, b, static_cast<std::size_t>(count)) == 0 ? 0 : 1;
}

}  // namespace kavora
