#include "platform/kernel/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "platform/kernel/files.h"
#include "platform/kernel/unique_fd.h"

namespace win {
namespace {

// The temporary file being written, kept where a signal handler may read
// it: its folder's descriptor and its name in a fixed buffer, published by
// a lock-free store (a handler can use nothing else).
char pendingTemporary[NAME_MAX + 1];
std::atomic<int> pendingFolder{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// The signals that end a program by default and that a person or the
// system sends to stop it: each removes the temporary file first.
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kMaxLinkHops = 40;  // the kernel's own limit
constexpr int kNameAttempts = 100;

void RememberTemporary(int folder, const std::string& name) {
  std::memcpy(pendingTemporary, name.c_str(), name.size() + 1);
  pendingFolder.store(folder, std::memory_order_release);
}

void ForgetTemporary() { pendingFolder.store(-1, std::memory_order_release); }

// Where a write lands: a name in an open folder.
struct Place {
  UniqueFd folder;
  std::string name;
};

// The folder part of path (relative to at) opened, links among the folders
// followed by the kernel as for any open, and the last part; nullopt when
// the folder cannot be opened or path ends in no name (errno says why).
std::optional<Place> OpenPlace(int at, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  Place place;
  place.name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (place.name.empty()) {
    errno = path.empty() ? ENOENT : EISDIR;
    return std::nullopt;
  }
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  place.folder = UniqueFd(::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!place.folder.Valid()) return std::nullopt;
  return place;
}

// The file a write to path reaches: its last part with the symbolic links
// there followed, each only where MayFollowLink allows it (links among the
// folders are the kernel's to follow). It need not exist yet. nullopt for a
// loop of links, an unreadable link or one that may not be followed
// (refused set, errno EACCES, as the kernel answers such a link).
std::optional<Place> FinalPlace(int at, const std::string& path, bool& refused) {
  refused = false;
  std::optional<Place> place = OpenPlace(at, path);
  for (int hop = 0; place && hop < kMaxLinkHops; ++hop) {
    const int folder = place->folder.Get();
    struct stat link {};
    if (::fstatat(folder, place->name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(link.st_mode)) {
      return place;
    }
    struct stat shared {};
    if (::fstat(folder, &shared) != 0) return std::nullopt;
    if (!MayFollowLink(shared, link, ::geteuid())) {
      refused = true;
      errno = EACCES;
      return std::nullopt;
    }
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(folder, place->name.c_str(), target, sizeof target - 1);
    if (length < 0) return std::nullopt;
    place = OpenPlace(folder, std::string(target, static_cast<std::size_t>(length)));
  }
  if (place) errno = ELOOP;
  return std::nullopt;
}

// Whether the file at place may be replaced: it is not there yet (exists
// false, old unset) or it is a regular file we may write. errno says why
// not.
bool MayReplace(const Place& place, struct stat& old, bool& exists) {
  exists = ::fstatat(place.folder.Get(), place.name.c_str(), &old, 0) == 0;
  if (!exists) return true;
  if (!S_ISREG(old.st_mode)) {
    errno = ENOTSUP;
    return false;
  }
  // A file we may not write stays as it is, as it would for a write in
  // place (the rename alone would need only the folder's permission).
  return ::faccessat(place.folder.Get(), place.name.c_str(), W_OK, AT_EACCESS) == 0;
}

// Creates name in folder and records it for the signal handler with the
// cleanup signals held back, so that no signal can end the program between
// the two and leave a file nobody knows of.
int OpenAndRemember(int folder, const std::string& name) {
  sigset_t cleanupSignals, previous;
  sigemptyset(&cleanupSignals);
  for (int signal : kCleanupSignals) sigaddset(&cleanupSignals, signal);
  ::pthread_sigmask(SIG_BLOCK, &cleanupSignals, &previous);
  const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const int error = errno;
  if (fd >= 0) RememberTemporary(folder, name);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return fd;
}

// Creates a new file ".kv" + six random letters and digits in folder,
// short so that any name the folder allows still has room for it. Opened
// with 0666 so that the kernel applies the umask (reading the umask would
// mean changing it, for every thread). Its name goes to name.
HFILE CreateTemporaryIn(int folder, std::string& name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    unsigned char random[6];
    if (::getentropy(random, sizeof random) != 0) return HFILE_ERROR;
    name = ".kv";
    for (unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
    const int fd = OpenAndRemember(folder, name);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return HFILE_ERROR;
  }
  return HFILE_ERROR;
}

// Gives the new file the owner, group and permission bits of the one it
// replaces, as far as it may: only a privileged program can give a file to
// another owner, some file systems keep no permission bits, and neither is a
// reason to give up writing the file.
void KeepOwnerAndPermissions(HFILE file, const struct stat& old) {
  if (::fchown(file, old.st_uid, old.st_gid) != 0) {
    // Not allowed: the file is ours, as any file we make.
  }
  static_cast<void>(::fchmod(file, old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)));
}

// Writes, flushes to the disk and closes; true when all of it succeeded.
bool WriteAndClose(HFILE file, const void* bytes, std::size_t count) {
  bool written = _lwrite(file, bytes, count) == static_cast<long>(count) && ::fsync(file) == 0;
  return _lclose(file) == 0 && written;
}

void RemovePendingTemporary(int signal) {
  const int folder = pendingFolder.load(std::memory_order_acquire);
  if (folder >= 0) ::unlinkat(folder, pendingTemporary, 0);
  // The handler was installed with SA_RESETHAND: the signal, raised again,
  // takes its default action once the handler returns.
  ::raise(signal);
}

}  // namespace

int ReplaceFileContentsAt(int at, const char* path, const void* bytes, std::size_t count) {
  bool refused = false;
  const std::optional<Place> place = FinalPlace(at, path != nullptr ? path : "", refused);
  struct stat old {};
  bool exists = false;
  if (!place || !MayReplace(*place, old, exists)) return 0;
  const int folder = place->folder.Get();
  std::string temporary;
  const HFILE file = CreateTemporaryIn(folder, temporary);
  if (file == HFILE_ERROR) return 0;
  if (exists) KeepOwnerAndPermissions(file, old);
  const bool replaced =
      WriteAndClose(file, bytes, count) && ::renameat(folder, temporary.c_str(), folder, place->name.c_str()) == 0;
  if (!replaced) {
    const int error = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    errno = error;
  }
  ForgetTemporary();
  return replaced ? 1 : 0;
}

bool MayFollowLink(const struct stat& folder, const struct stat& link, uid_t writer) {
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == writer || link.st_uid == folder.st_uid;
}

bool IsRefusedLink(const char* path) {
  bool refused = false;
  FinalPlace(AT_FDCWD, path != nullptr ? path : "", refused);
  return refused;
}

int ReplaceFileContents(const char* path, const void* bytes, std::size_t count) {
  return ReplaceFileContentsAt(AT_FDCWD, path, bytes, count);
}

void RemoveTemporaryFileOnSignals() {
  for (int signal : kCleanupSignals) {
    struct sigaction current {};
    // A signal the program was started to ignore (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction cleanup {};
    cleanup.sa_handler = RemovePendingTemporary;
    cleanup.sa_flags = SA_RESETHAND;
    sigemptyset(&cleanup.sa_mask);
    ::sigaction(signal, &cleanup, nullptr);
  }
}

}  // namespace win
