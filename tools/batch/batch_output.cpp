#include "tools/batch/batch_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "image/bmp_file.h"
#include "platform/kernel/atomic_file.h"
#include "image/memory_guard.h"
#include "tools/batch/batch_arguments.h"

namespace kavora::batch {
namespace {

// Reports the failure with its reason; false.
bool CannotWrite(const std::string& out) {
  const std::string reason = win::IsRefusedLink(out.c_str()) ? win::kRefusedLinkReason : std::strerror(errno);
  UsageError("cannot write '" + out + "': " + reason);
  return false;
}

bool WriteDirectly(const std::string& out, ImageBlock image) {
  const win::HFILE file = win::_lopen(out.c_str(), win::OF_WRITE);
  if (file == win::HFILE_ERROR) {
    CannotWrite(out);
    GmemFree(image);
    return false;
  }
  if (WriteBmpToFile(file, image) != 1) {
    CannotWrite(out);
    win::_lclose(file);
    return false;
  }
  return win::_lclose(file) == 0 || CannotWrite(out);
}

}  // namespace

bool WriteOutput(const std::string& out, ImageBlock image) {
  if (out == "-") return WriteBmpToFile(STDOUT_FILENO, image) == 1 || CannotWrite(out);
  struct stat existing {};
  if (::stat(out.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) return WriteDirectly(out, image);
    if (existing.st_nlink > 1) {
      GmemFree(image);
      UsageError("'" + out + "' has " + std::to_string(existing.st_nlink) +
                 " hard links: write to a new name, or remove the other links first");
      return false;
    }
  }
  return WriteBmpFile(out.c_str(), image) == 1 || CannotWrite(out);
}

}  // namespace kavora::batch
