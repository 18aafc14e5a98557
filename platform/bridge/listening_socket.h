// The host's end of a session socket: a non-blocking Unix stream socket
// bound at a path in the private session folder.
#pragma once

#include <string>

#include "platform/kernel/unique_fd.h"

namespace win::bridge {

// The listening socket at path, where no live session answers (the caller
// has looked); a socket left there by a program that died is replaced.
// Invalid with a one-line reason when the system refuses.
UniqueFd ListenAt(const std::string& path, std::string& error);

}  // namespace win::bridge
