// Where the program's trace lines go (the debug log window's list while
// one is open). Each window session owns an output and makes it the current
// one while it exists, so that a line never reaches a window of another
// session; without a session (batch use) the process's own output serves.
// An output without a sink drops every line.
#pragma once

#include <functional>
#include <string>

namespace win {

using DebugLineSink = std::function<void(const std::string& line)>;

class DebugOutput {
 public:
  void SetSink(DebugLineSink sink) { sink_ = std::move(sink); }
  bool HasSink() const { return static_cast<bool>(sink_); }
  // Passes the line to the sink; false when there is none.
  bool Write(const std::string& line) const;

 private:
  DebugLineSink sink_;
};

DebugOutput& CurrentDebugOutput();

// Installs a fresh output (without a sink) as the current one for its
// lifetime.
class ScopedDebugOutput {
 public:
  ScopedDebugOutput();
  ~ScopedDebugOutput();
  ScopedDebugOutput(const ScopedDebugOutput&) = delete;
  ScopedDebugOutput& operator=(const ScopedDebugOutput&) = delete;

 private:
  DebugOutput output_;
  DebugOutput* previous_;
};

}  // namespace win
