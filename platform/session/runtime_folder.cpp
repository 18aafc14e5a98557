/*
 * Chooses the per-user folder, creates it and checks it before its path is handed out. The path
 * builders only join strings, so a name has to pass IsValidSessionName before it reaches them.
 */
#include "platform/session/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace win::bridge {
namespace {

std::string EnvironmentFolder(const char* variable) {
  const char* value = std::getenv(variable);
  // A relative value counts as unset, so the folder never depends on the working directory.
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string FolderPath() {
  const std::string runtime = EnvironmentFolder("XDG_RUNTIME_DIR");
  if (!runtime.empty()) return runtime + "/kavora";
  std::string temp = EnvironmentFolder("TMPDIR");
  if (temp.empty()) temp = "/tmp";
  // The temporary folder may be shared, so the user id keeps each user's folder apart.
  return temp + "/kavora-" + std::to_string(geteuid());
}

}  // namespace

bool IsPrivateFolder(const std::string& path, std::string& error) {
  struct stat info {};
  // lstat does not follow a link, so a link to a folder fails the S_ISDIR test below.
  if (lstat(path.c_str(), &info) != 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = path + ": not a folder";
    return false;
  }
  if (info.st_uid != geteuid()) {
    error = path + ": owned by another user";
    return false;
  }
  // Only the write bits count: 0755 passes, 0775 is refused.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    error = path + ": others may write to it";
    return false;
  }
  return true;
}

bool MakePrivateFolder(const std::string& path, std::string& error) {
  // EEXIST says only that something has the name, perhaps a file or another user's folder, so the
  // check below decides.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  return IsPrivateFolder(path, error);
}

std::optional<std::string> SessionFolder(std::string& error) {
  const std::string path = FolderPath();
  if (!MakePrivateFolder(path, error)) return std::nullopt;
  return path;
}

std::string SessionFilesPath(const std::string& folder, const std::string& name) {
  return folder + "/" + name + ".files";
}

std::string SharedSegmentFolder(const std::string& folder, const std::string& name) {
  return folder + "/" + name + ".shared";
}

void RemovePrivateFolder(const std::string& path) {
  // The error_code overload reports a failed removal here instead of throwing, and the result is
  // dropped.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

std::string SessionSocketPath(const std::string& folder, const std::string& name) {
  return folder + "/" + name + ".sock";
}

bool IsValidSessionName(const std::string& name) {
  // Refusing a leading dot also rules out "." and "..".
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  for (const char c : name) {
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace win::bridge
