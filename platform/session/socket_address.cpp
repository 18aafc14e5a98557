/*
 * Turns a file path into a filled-in Unix socket address.
 */
#include "platform/session/socket_address.h"

#include <sys/socket.h>

#include <cstring>

namespace win::bridge {

std::optional<sockaddr_un> SocketAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // One byte of sun_path stays kept for the ending zero, which the copy below takes along.
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

}  // namespace win::bridge
