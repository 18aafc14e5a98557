// The debug log's line writers. Lines go to the debug window while one is
// open (it installs itself as the sink); with no debug window every writer
// returns 0 and writes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kavora {

// Where lines go; empty while there is no debug window.
using DebugLogSink = std::function<void(const std::string& line)>;
void SetDebugLogSink(DebugLogSink sink);
bool HasDebugLogSink();

// label + "[" + the first n units of text (0: all of it), cut to 64 + "]".
int LogText(const char* label, std::string_view text, int n);
// label + "[%ld]".
int LogDecimal(const char* label, std::int32_t value);
// label + "[%lx]": lower-case hexadecimal without leading zeros.
int LogHex(const char* label, std::uint32_t value);

}  // namespace kavora
