// The command line of kavora-send:
//   kavora-send [--session NAME] SUBCOMMAND ARGUMENTS...
// Subcommands: sessions, commands, list, command N|NAME [--post], capture-file NAME,
// capture WINDOW L,T,R,B, send WINDOW MESSAGE [WPARAM [LPARAM]],
// screenshot FILE.png, play FILE|-.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavora_send {

struct SendArguments {
  std::string session;  // --session, empty: the only running one
  std::string subcommand;
  std::vector<std::string> operands;
  std::string lang;   // --lang, empty: KAVORA_LANG or Japanese
  bool post = false;  // command --post
  bool help = false;
  bool version = false;  // --version
};

// false with a one-line reason for a bad command line.
bool ParseSendArguments(const std::vector<std::string>& args, SendArguments& out, std::string& error);

// A number in decimal or 0x hex, within [min, max].
std::optional<std::int64_t> ParseNumber(const std::string& text, std::int64_t min, std::int64_t max);

std::string SendUsage();

}  // namespace kavora_send
