// What the file dialog shows of a folder, and how it reads a typed name:
// the sub-folders (with ".." for the parent, except at the root) and the
// regular files matching the filter, each sorted by name ignoring letter
// case; hidden entries (starting with '.') and anything that is neither a
// folder nor a regular file (FIFOs, devices, sockets) are left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win {

struct FolderListing {
  std::vector<std::string> folders;  // ".." first when the folder has a parent
  std::vector<std::string> files;    // regular files matching the pattern
};

FolderListing ListFolder(const std::string& folder, std::string_view pattern);

// An absolute path with "." and ".." segments resolved and no trailing
// slash (except the root). A relative name is taken in the folder.
std::string ResolvePath(const std::string& folder, std::string_view name);

// The folder part and the last part of an absolute path.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// The name with "." + extension added when its last part has no dot.
std::string WithDefaultExtension(const std::string& name, std::string_view extension);

bool IsFolder(const std::string& path);
bool IsRegularFile(const std::string& path);

}  // namespace win
