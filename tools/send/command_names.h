// The editor's commands by name for kavora-send: one table of command
// number (app/editor.h) and short English name; the Japanese text is the
// menu item's own, looked up in the menu resource (empty for the commands
// no menu item issues).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kavora_send {

struct CommandName {
  int number;
  std::string name;
  std::string menuText;  // empty: no menu item
};

// Every command, by number.
std::vector<CommandName> CommandNames();

// The number of a command named name, or nothing.
std::optional<int> CommandNumber(const std::string& name);

}  // namespace kavora_send
