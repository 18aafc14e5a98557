/*
 * Turns labelled values into bracketed lines for the session's debug output. Each writer ends in
 * WriteLine, which returns 1 only when a sink is installed and the write succeeds.
 */
#include "debuglog/debug_log.h"

#include <cstdio>

#include "platform/text/code_page_width.h"

namespace kavora {
namespace {

constexpr std::size_t kTextCut = 64;

int WriteLine(const char* label, std::string_view value) {
  if (!HasDebugLogSink()) return 0;
  std::string line = label != nullptr ? label : "";
  line += '[';
  line += value;
  line += ']';
  return win::CurrentDebugOutput().Write(line) ? 1 : 0;
}

}  // namespace

void SetDebugLogSink(DebugLogSink sink) { win::CurrentDebugOutput().SetSink(std::move(sink)); }
bool HasDebugLogSink() { return win::CurrentDebugOutput().HasSink(); }

int LogText(const char* label, std::string_view text, int n) {
  if (!HasDebugLogSink()) return 0;
  // Zero asks for the whole text and a negative n writes nothing. With n = 100 the count is cut to
  // 64 before the prefix is taken.
  std::size_t units = n == 0 ? win::CodePageLength(text) : static_cast<std::size_t>(n < 0 ? 0 : n);
  if (n < 0 || units < 1) return 0;
  if (units > kTextCut) units = kTextCut;
  return WriteLine(label, win::CodePagePrefix(text, units));
}

int LogDecimal(const char* label, std::int32_t value) {
  // The longest value, -2147483648, needs 11 characters and the terminator, so 16 bytes are
  // enough.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(value));
  return WriteLine(label, buffer);
}

int LogHex(const char* label, std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%lx", static_cast<unsigned long>(value));
  return WriteLine(label, buffer);
}

}  // namespace kavora
