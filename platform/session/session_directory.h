// The sessions running for this user: the sockets in the session folder
// that a live host still answers on.
#pragma once

#include <string>
#include <vector>

namespace win::bridge {

// Whether a host listens on the socket.
bool SocketAnswers(const std::string& socketPath);

// Names of the running sessions, sorted; empty when none (or no folder).
std::vector<std::string> RunningSessions();

}  // namespace win::bridge
