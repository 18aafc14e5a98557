/*
 * Resolves a program name to a regular file by trying folders in order and returning the first
 * hit. FindProgram picks the folders, and FindInFolder tries the exact name before scanning the
 * directory. An empty string means not found; execute permission is not tested.
 */
#include "platform/process/program_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

namespace win {
namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string JoinPath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

// The file of that name in folder, exact first, then ignoring letter case.
std::string FindInFolder(const std::string& folder, std::string_view name) {
  std::string exact = JoinPath(folder, name);
  if (IsRegularFile(exact)) return exact;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (dirent* entry = readdir(dir)) {
    // If several names differ only in case, the first one readdir returns that is a regular file
    // wins.
    if (!SameIgnoringCase(entry->d_name, name)) continue;
    std::string candidate = JoinPath(folder, entry->d_name);
    if (IsRegularFile(candidate)) {
      found = candidate;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

std::string FindProgram(std::string_view name, const std::vector<std::string>& ownFolders,
                        std::string_view searchPath) {
  if (name.empty()) return {};
  // Such a path is used as it stands: letter case must match, and a relative one depends on the
  // current folder.
  if (name.find('/') != std::string_view::npos) {
    std::string path(name);
    return IsRegularFile(path) ? path : std::string();
  }
  for (const std::string& folder : ownFolders) {
    if (folder.empty()) continue;
    std::string found = FindInFolder(folder, name);
    if (!found.empty()) return found;
  }
  while (!searchPath.empty()) {
    std::size_t colon = searchPath.find(':');
    std::string_view folder = searchPath.substr(0, colon);
    // Cuts off the entry just read: "/bin:/opt" leaves "/opt", then an empty view, which ends the
    // loop.
    searchPath = colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
    if (folder.empty() || folder.front() != '/') continue;
    std::string found = FindInFolder(std::string(folder), name);
    if (!found.empty()) return found;
  }
  return {};
}

bool IsBatchName(std::string_view name) {
  // The size test keeps the unsigned subtraction from wrapping on short names.
  return name.size() >= 4 && SameIgnoringCase(name.substr(name.size() - 4), ".bat");
}

}  // namespace win
