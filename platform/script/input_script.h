// Input scripts: a text file of steps that drive the program as a person
// would (mouse, keys, committed text, waits, screenshots, window checks).
// The whole file is parsed and checked before any step runs.
//
// One step a line; blank lines and lines whose first non-blank character
// is '#' are comments, and on any step that does not take the rest of the
// line a word starting with '#' begins a trailing comment. Steps:
//   move X Y | down X Y [left|right] | up X Y [left|right]
//   click X Y [left|right] | dblclick X Y | drag X1 Y1 X2 Y2
//   wheel X Y N                           N notches, away from the user positive
//   key NAME [shift] [ctrl] [alt]         NAME: A-Z, 0-9, Tab, Enter, Esc,
//       Up, Down, Left, Right, Home, End, Backspace, Delete, Space, F1-F12
//   type TEXT                             the rest of the line, UTF-8
//   drop FILE                             the file dragged onto the program from
//       the desktop (the rest of the line; relative to the current folder)
//   wait MS | idle | screenshot FILE.png | quit
//   expect-window CLASS [TITLE] | expect-no-window CLASS [TITLE]
//                                         TITLE: the rest of the line
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/types.h"

namespace win {

// clang-format off
enum class ScriptAction {
  Move, Down, Up, Click, DoubleClick, Drag, Wheel,
  Key, Type, Drop, Wait, Idle, Screenshot, ExpectWindow, ExpectNoWindow, Quit,
};
// clang-format on

enum class ScriptButton { Left, Right };

// clang-format off
struct ScriptStep {
  ScriptAction action = ScriptAction::Idle;
  int line = 0;                         // 1-based line in the file
  POINT point;                          // screen point; drag start
  POINT end;                            // drag end
  ScriptButton button = ScriptButton::Left;
  UINT virtualKey = 0;                  // key steps
  bool shift = false, ctrl = false, alt = false;
  std::string text;                     // type text, dropped file, screenshot file, class
  std::optional<std::string> title;     // expect-* title, when given
  UINT milliseconds = 0;                // wait
  int notches = 0;                      // wheel
};
// clang-format on

struct InputScript {
  std::string fileName;
  std::vector<ScriptStep> steps;
};

struct ScriptParseResult {
  InputScript script;
  std::string error;  // "FILE:LINE: message"; empty when the script is good
  bool ok() const { return error.empty(); }
};

// Parses script text. Points must lie on a screen of the given size.
ScriptParseResult ParseInputScript(std::string_view text, std::string_view fileName, SIZE screen);

// Largest script file accepted.
inline constexpr std::size_t kMaxInputScriptBytes = std::size_t{16} << 20;

// Reads and parses a script file. A file that is not a readable regular
// file, or is larger than kMaxInputScriptBytes, is an error on line 0.
ScriptParseResult LoadInputScript(const std::string& path, SIZE screen);

// The virtual key of a script key name (case-insensitive), or 0.
UINT ScriptKeyCode(std::string_view name);

}  // namespace win
