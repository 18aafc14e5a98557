#include "tools/batch/atomic_output.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "image/bmp_file.h"
#include "image/memory_guard.h"
#include "tools/batch/batch_arguments.h"

namespace kavora::batch {
namespace {

// A new, empty private file beside out; empty string when none can be made.
std::string MakeTemporaryBeside(const std::string& out) {
  std::filesystem::path target(out);
  std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".tmp-XXXXXX";
  std::string pattern = (folder / hidden).string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  close(fd);
  return pattern;
}

// New files get the usual permissions (mkstemp makes them owner-only);
// an existing OUT keeps its own.
void GiveUsualMode(const std::string& temporary, const std::string& out) {
  struct stat existing {};
  mode_t mode = ::stat(out.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0666;
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(temporary.c_str(), mode & ~mask);
}

}  // namespace

bool WriteOutputAtomically(const std::string& out, ImageBlock image) {
  std::string temporary = MakeTemporaryBeside(out);
  if (temporary.empty()) {
    GmemFree(image);
    UsageError("cannot create a file beside '" + out + "'");
    return false;
  }
  GiveUsualMode(temporary, out);
  if (WriteBmpFile(temporary.c_str(), image) != 1 || std::rename(temporary.c_str(), out.c_str()) != 0) {
    std::remove(temporary.c_str());
    UsageError("cannot write '" + out + "'");
    return false;
  }
  return true;
}

}  // namespace kavora::batch
