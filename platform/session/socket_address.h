// The address of a session socket by its path.
#pragma once

#include <sys/un.h>

#include <optional>
#include <string>

namespace win::bridge {

// nullopt when the path is too long for a Unix socket.
std::optional<sockaddr_un> SocketAddress(const std::string& path);

}  // namespace win::bridge
