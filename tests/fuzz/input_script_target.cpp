// Fuzz target for the input-script parser: any text either parses into
// steps that lie on the screen, in line order, or gives one error naming
// the file and a line.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/script/input_script.h"
#include "tests/fuzz/fuzz_rules.h"

namespace {

constexpr win::SIZE kScreen{640, 480};

// Half-open on both axes: with kScreen at 640 by 480, (639, 479) is the last point accepted and
// (640, 0) fails.
bool OnScreen(win::POINT p) { return p.x >= 0 && p.y >= 0 && p.x < kScreen.cx && p.y < kScreen.cy; }

// Tells whose point is worth checking. Drag is listed for its start; its end has a check of its
// own in the step loop.
bool UsesPoints(win::ScriptAction action) {
  switch (action) {
    case win::ScriptAction::Move:
    case win::ScriptAction::Down:
    case win::ScriptAction::Up:
    case win::ScriptAction::Click:
    case win::ScriptAction::DoubleClick:
    case win::ScriptAction::Drag:
    case win::ScriptAction::Wheel: return true;
    default: return false;
  }
}

void Require(bool condition, const char* what) { fuzz::Require(condition, "input script", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The view spans the raw bytes without a copy or a terminator, so zero bytes inside the input
  // reach the parser too.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const win::ScriptParseResult result = win::ParseInputScript(text, "fuzz.kvs", kScreen);
  if (!result.ok()) {
    Require(result.error.starts_with("fuzz.kvs:"), "an error names the file");
    Require(result.script.steps.empty(), "a refused script has no steps");
    return 0;
  }
  int line = 0;
  for (const win::ScriptStep& step : result.script.steps) {
    Require(step.line > line, "steps in line order, one a line");
    line = step.line;
    if (UsesPoints(step.action)) Require(OnScreen(step.point), "a point on the screen");
    if (step.action == win::ScriptAction::Drag) Require(OnScreen(step.end), "a drag end on the screen");
    if (step.action == win::ScriptAction::Key) Require(step.virtualKey != 0, "a key step names a key");
  }
  return 0;
}
