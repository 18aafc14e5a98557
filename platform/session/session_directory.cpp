/*
 * Finds sessions by scanning the folder for socket files and connecting to each, so a file left
 * without a listener is passed over.
 */
#include "platform/session/session_directory.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/kernel/unique_fd.h"
#include "platform/session/runtime_folder.h"
#include "platform/session/socket_address.h"

namespace win::bridge {

bool SocketAnswers(const std::string& socketPath) {
  const auto address = SocketAddress(socketPath);
  if (!address) return false;
  const UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // The connection is only a probe: fd closes it on return, with nothing sent.
  return fd.Valid() && ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
}

std::vector<std::string> RunningSessions() {
  std::string error;
  const auto folder = SessionFolder(error);
  if (!folder) return {};
  std::vector<std::string> names;
  std::error_code code;
  // With code given, a folder that cannot be opened yields no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(*folder, code)) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with(".sock")) continue;
    // Drops the five characters of ".sock": "main.sock" gives "main", and a bare ".sock" gives an
    // empty name, refused below.
    const std::string name = file.substr(0, file.size() - 5);
    if (IsValidSessionName(name) && SocketAnswers(entry.path().string())) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace win::bridge
