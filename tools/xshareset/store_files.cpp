/*
 * Moves whole blocks between the store and plain files in one folder. OpenStoreFolder finds and
 * opens that folder, and StoreFiles then works relative to its descriptor. Load and Save both
 * check the folder, the name and the block before they touch a file.
 */
#include "tools/xshareset/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/files.h"
#include "xshare/xshare.h"

namespace xshareset {
namespace {

constexpr std::size_t kMaxNameLength = 255;

std::string DataHome() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // Only absolute paths count; a relative XDG_DATA_HOME falls through to HOME.
  if (data != nullptr && data[0] == '/') return data;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share";
  return {};
}

// The whole regular file name of folder, when it fits a block; false
// otherwise.
bool ReadWhole(int folder, const char* name, std::vector<std::uint8_t>& bytes) {
  // O_NOFOLLOW refuses a link as the last component, and O_NONBLOCK keeps a FIFO without a writer
  // from stalling the server.
  const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // The open descriptor is examined, not the name, so the file checked is the file read.
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= XSHARE_MAX_BLOCK_SIZE;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    // A short read fails, for instance when the file shrank after fstat.
    ok = win::_lread(fd, bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
  }
  ::close(fd);
  return ok;
}

// Whether name in folder names nothing, or a regular file that is not a
// link.
bool MayReplace(int folder, const char* name) {
  struct stat info {};
  // Errors other than a missing file refuse the replacement.
  if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode);
}

}  // namespace

win::UniqueFd OpenStoreFolder(std::string& error, const win::OwnerOf& ownerOf) {
  const std::string data = DataHome();
  if (data.empty()) {
    error = "no data folder (XDG_DATA_HOME and HOME are not set)";
    return {};
  }
  return win::OpenTrustedFolder(data + "/kavora/xshare", error, ownerOf);
}

bool IsStoreFileName(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[0] == '.') return false;
  // The scan stops at 256 bytes: 255 passes, and any longer name gives 256 and fails.
  const std::size_t length = strnlen(name, kMaxNameLength + 1);
  return length <= kMaxNameLength && std::memchr(name, '/', length) == nullptr;
}

Answer StoreFiles::Load(BlockStore& store, std::uint16_t number, const char* name) const {
  if (!folder_.Valid() || !IsStoreFileName(name) || store.Bytes(number) == nullptr) return kFailed;
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(folder_.Get(), name, bytes)) return kFailed;
  // Replace can still refuse, as for an empty file or a full store; the block then keeps its old
  // bytes.
  return store.Replace(number, std::move(bytes));
}

Answer StoreFiles::Save(const BlockStore& store, std::uint16_t number, const char* name) const {
  const std::vector<std::uint8_t>* bytes = store.Bytes(number);
  if (!folder_.Valid() || !IsStoreFileName(name) || bytes == nullptr) return kFailed;
  if (!MayReplace(folder_.Get(), name) ||
      win::ReplaceFileContentsAt(folder_.Get(), name, bytes->data(), bytes->size()) != 1) {
    return kFailed;
  }
  return {1, static_cast<std::int32_t>(bytes->size())};
}

}  // namespace xshareset
