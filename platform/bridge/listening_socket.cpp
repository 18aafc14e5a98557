/*
 * Makes the Unix socket on which a session host hears its peers, giving up with a reason at the
 * first step that is refused.
 */
#include "platform/bridge/listening_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/session/socket_address.h"

namespace win::bridge {
namespace {

constexpr int kBacklog = 16;

}  // namespace

UniqueFd ListenAt(const std::string& path, std::string& error) {
  const auto address = SocketAddress(path);
  if (!address) {
    error = path + ": name too long for a socket";
    return {};
  }
  // bind fails where a file already exists, so an old one is removed first; ENOENT only means that
  // there was none.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = path + ": " + std::strerror(errno);
    return {};
  }
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd.Valid() || ::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      ::listen(fd.Get(), kBacklog) != 0) {
    error = path + ": " + std::strerror(errno);
    return {};
  }
  return fd;
}

}  // namespace win::bridge
