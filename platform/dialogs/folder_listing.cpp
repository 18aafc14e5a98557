#include "platform/dialogs/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/dialogs/file_pattern.h"

namespace win {
namespace {

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  auto lowerLess = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  };
  bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerLess);
  bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerLess);
  return less || (!greater && a < b);
}

std::string Join(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

}  // namespace

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FolderListing ListFolder(const std::string& folder, std::string_view pattern) {
  FolderListing listing;
  DIR* dir = opendir(folder.c_str());
  if (dir != nullptr) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name.empty() || name[0] == '.') continue;
      std::string path = Join(folder, name);
      struct stat info {};
      // stat follows symbolic links, so a link to a folder is listed as a folder, while a dangling
      // link fails here and is dropped.
      if (stat(path.c_str(), &info) != 0) continue;
      if (S_ISDIR(info.st_mode)) {
        listing.folders.push_back(name);
      } else if (S_ISREG(info.st_mode) && MatchesFilePattern(pattern, name)) {
        listing.files.push_back(name);
      }
    }
    closedir(dir);
  }
  std::sort(listing.folders.begin(), listing.folders.end(), LessIgnoringCase);
  std::sort(listing.files.begin(), listing.files.end(), LessIgnoringCase);
  // Added after sorting to keep it first, and also when opendir failed, so the user can still
  // leave an unreadable folder. At the root both paths resolve to "/" and nothing is added.
  if (ResolvePath(folder, "..") != ResolvePath(folder, ".")) listing.folders.insert(listing.folders.begin(), "..");
  return listing;
}

std::string ResolvePath(const std::string& folder, std::string_view name) {
  std::string whole = (!name.empty() && name.front() == '/') ? std::string(name) : Join(folder, name);
  // These views point into whole, which must stay unchanged until path is built. "../c" in "/a/b"
  // gives a, b, then drops b and adds c: "/a/c".
  std::vector<std::string_view> parts;
  std::string_view rest = whole;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // ".." at the root is ignored, so a path cannot climb above "/".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string path;
  for (std::string_view part : parts) {
    path.push_back('/');
    path.append(part);
  }
  return path.empty() ? "/" : path;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithDefaultExtension(const std::string& name, std::string_view extension) {
  // NameOf keeps dots in folder names out of the test: "/a.b/c" still gets the extension.
  if (extension.empty() || NameOf(name).find('.') != std::string::npos) return name;
  return name + "." + std::string(extension);
}

}  // namespace win
