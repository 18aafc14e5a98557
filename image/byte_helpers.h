// Small byte and string helpers used across the program.
#pragma once

#include <cstddef>

namespace kavora {

// Sets count bytes to value; 0 (nothing written) when count is 0, else 1.
int FillBytes(void* buffer, unsigned char value, std::size_t count);
// Position of the first occurrence of pattern in text, or -1 when either is
// empty, the pattern is longer than the text, or it does not occur.
int FindText(const char* text, const char* pattern);
// 0 when the first count bytes are equal (also for count <= 0), 1 at the
// first difference.
int SameBytes(const void* a, const void* b, int count);

}  // namespace kavora
