#include "platform/session/shared_segments.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>


#include "platform/kernel/unique_fd.h"
#include "platform/session/runtime_folder.h"

namespace win::bridge {
namespace {

// The folder of the session's objects, created when missing; empty when it
// cannot be made private.
std::string PrivateSegmentFolder(const std::string& sessionName) {
  std::string error;
  const auto sessionFolder = SessionFolder(error);
  if (!sessionFolder) return {};
  const std::string folder = SharedSegmentFolder(*sessionFolder, sessionName);
  return MakePrivateFolder(folder, error) ? folder : std::string();
}

// Maps the file at path (made 0600 when missing), grown to size; nullptr
// when it is not a regular file of this user that only this user may use.
void* MapFile(const std::string& path, std::size_t size) {
  const UniqueFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.Valid()) return nullptr;
  const int fd = file.Get();
  struct stat info {};
  void* address = nullptr;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
      (info.st_mode & (S_IRWXG | S_IRWXO)) == 0 &&
      (static_cast<std::size_t>(info.st_size) >= size || ::ftruncate(fd, static_cast<off_t>(size)) == 0)) {
    address = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (address == MAP_FAILED) address = nullptr;
  }
  return address;
}

}  // namespace

SharedSegments::~SharedSegments() {
  for (auto& [tag, mapping] : mappings_) ::munmap(mapping.address, mapping.size);
}

void* SharedSegments::Map(const std::string& sessionName, const std::string& tag, std::size_t size) {
  // A tag names a file: the rules of a session name keep it inside the folder.
  if (!IsValidSessionName(tag) || size == 0) return nullptr;
  if (auto found = mappings_.find(tag); found != mappings_.end()) {
    return found->second.size >= size ? found->second.address : nullptr;
  }
  Mapping mapping;
  mapping.size = size;
  if (sessionName.empty()) {
    // Zeroed, and a size that cannot be had is refused rather than thrown.
    mapping.address = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping.address == MAP_FAILED) return nullptr;
  } else {
    const std::string folder = PrivateSegmentFolder(sessionName);
    if (folder.empty()) return nullptr;
    mapping.address = MapFile(folder + "/" + tag, size);
    if (mapping.address == nullptr) return nullptr;
  }
  mappings_[tag] = mapping;
  return mapping.address;
}

bool ResetSharedSegmentFolder(const std::string& folder, std::string& error) {
  RemovePrivateFolder(folder);
  return MakePrivateFolder(folder, error);
}

}  // namespace win::bridge
