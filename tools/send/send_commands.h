// The subcommands of kavora-send, each run against a joined session; each
// returns the program's exit code and writes one-line errors to stderr.
#pragma once

#include <string>

#include "tools/send/send_arguments.h"

namespace win::bridge {
class JoinedClient;
}

namespace kavora_send {

constexpr int kSent = 0;
constexpr int kNotFound = 1;  // no such session or window, or refused
constexpr int kUsage = 2;

// The session to join: --session, else KAVORA_SESSION, else the only one
// running; empty with the exit code in code and the reason on stderr.
std::string ChooseSession(const SendArguments& args, int& code);

// Prints the running sessions; kNotFound when there is none.
int ListSessions();

// Prints the editor's commands, one a line: number, name, menu text
// (tab-separated; "-" for a command without a menu item).
int ListCommands();

// Runs a subcommand other than "sessions" in the joined session.
int RunSubcommand(const SendArguments& args, win::bridge::JoinedClient& client);

}  // namespace kavora_send
