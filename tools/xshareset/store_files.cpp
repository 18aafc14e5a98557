/*
 * Moves whole blocks between the store and files in one per-user folder. StoreFolder picks and
 * prepares that folder, and its result is what a StoreFiles is meant to hold. Load and Save check
 * the folder, the name and the block before they touch a file, and answer kFailed when a check or
 * the transfer fails.
 */
#include "tools/xshareset/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/bridge/runtime_folder.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/files.h"
#include "xshare/xshare.h"

namespace xshareset {
namespace {

constexpr std::size_t kMaxNameLength = 255;

// Makes each missing folder of path, 0700.
bool MakeFolders(const std::string& path) {
  // The search starts at 1 so that the leading '/' yields no empty part: "/a/b" makes "/a", then,
  // with slash at npos, the whole "/a/b".
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

// A relative value counts as unset; the result is empty when neither variable holds an absolute
// path.
std::string DataHome() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return data;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share";
  return {};
}

// The whole regular file, when it fits a block; false otherwise.
bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the fstat on the open
  // descriptor then refuses it as not regular.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= XSHARE_MAX_BLOCK_SIZE;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    // A short read fails, so a file that shrinks after fstat is not taken in part.
    ok = win::_lread(fd, bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
  }
  ::close(fd);
  return ok;
}

// Whether path names nothing, or a regular file that is not a link.
bool MayReplace(const std::string& path) {
  struct stat info {};
  // lstat describes a link itself, so even a dangling one is refused.
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode);
}

}  // namespace

std::string StoreFolder() {
  const std::string data = DataHome();
  if (data.empty()) return {};
  const std::string folder = data + "/kavora/xshare";
  std::string error;
  if (!MakeFolders(folder) || !win::bridge::IsPrivateFolder(folder, error)) return {};
  return folder;
}

bool IsStoreFileName(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[0] == '.') return false;
  // At most 256 bytes are looked at; a result of 256 means the name is too long.
  const std::size_t length = strnlen(name, kMaxNameLength + 1);
  return length <= kMaxNameLength && std::memchr(name, '/', length) == nullptr;
}

Answer StoreFiles::Load(BlockStore& store, std::uint16_t number, const char* name) const {
  if (folder_.empty() || !IsStoreFileName(name) || store.Bytes(number) == nullptr) return kFailed;
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(folder_ + "/" + name, bytes)) return kFailed;
  return store.Replace(number, std::move(bytes));
}

Answer StoreFiles::Save(const BlockStore& store, std::uint16_t number, const char* name) const {
  const std::vector<std::uint8_t>* bytes = store.Bytes(number);
  if (folder_.empty() || !IsStoreFileName(name) || bytes == nullptr) return kFailed;
  const std::string path = folder_ + "/" + name;
  if (!MayReplace(path) || win::ReplaceFileContents(path.c_str(), bytes->data(), bytes->size()) != 1) return kFailed;
  return {1, static_cast<std::int32_t>(bytes->size())};
}

}  // namespace xshareset
