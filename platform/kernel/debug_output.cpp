/*
 * Reaches the current output through one static pointer, which a ScopedDebugOutput redirects to
 * its own output and later restores; nested scopes must therefore end in reverse order.
 */
#include "platform/kernel/debug_output.h"

namespace win {
namespace {

DebugOutput*& CurrentSlot() {
  static DebugOutput process;
  static DebugOutput* current = &process;
  return current;
}

}  // namespace

bool DebugOutput::Write(const std::string& line) const {
  if (!sink_) return false;
  sink_(line);
  return true;
}

DebugOutput& CurrentDebugOutput() { return *CurrentSlot(); }

ScopedDebugOutput::ScopedDebugOutput() : previous_(CurrentSlot()) { CurrentSlot() = &output_; }

ScopedDebugOutput::~ScopedDebugOutput() { CurrentSlot() = previous_; }

}  // namespace win
