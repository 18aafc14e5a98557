// The debug log's line writers. Lines go to the debug window while one is
// open (it installs itself as the sink of the session's debug output,
// platform/kernel/debug_output.h); with no debug window every writer
// returns 0 and writes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kernel/debug_output.h"

namespace kavora {

// Where lines go; empty while there is no debug window.
using DebugLogSink = win::DebugLineSink;
void SetDebugLogSink(DebugLogSink sink);
bool HasDebugLogSink();

// label + "[" + the first n units of text (0: all of it), cut to 64 + "]".
int LogText(const char* label, std::string_view text, int n);
// label + "[%ld]".
int LogDecimal(const char* label, std::int32_t value);
// label + "[%lx]": lower-case hexadecimal without leading zeros.
int LogHex(const char* label, std::uint32_t value);

}  // namespace kavora
