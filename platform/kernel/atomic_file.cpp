#include "platform/kernel/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/kernel/files.h"

namespace win {
namespace {

// The temporary file being written, kept where a signal handler may read
// it: a fixed buffer and a lock-free flag (a handler can use nothing else).
char pendingTemporary[PATH_MAX];
std::atomic<bool> temporaryPending{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The signals that end a program by default and that a person or the
// system sends to stop it: each removes the temporary file first.
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kMaxLinkHops = 40;  // the kernel's own limit
constexpr int kNameAttempts = 100;

void RememberTemporary(const std::string& name) {
  std::memcpy(pendingTemporary, name.c_str(), name.size() + 1);
  temporaryPending.store(true, std::memory_order_release);
}

void ForgetTemporary() { temporaryPending.store(false, std::memory_order_release); }

// The file a write to path reaches: path with the symbolic links of its
// last part followed (links among the folders need nothing, the rename
// happens in the folder they lead to). It need not exist yet. Empty for an
// empty path, a loop of links or an unreadable link (errno says which).
std::string FinalTarget(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return {};
  }
  std::filesystem::path current(path);
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) return current.string();
    std::filesystem::path link = std::filesystem::read_symlink(current, error);
    if (error) {
      errno = error.value();
      return {};
    }
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  errno = ELOOP;
  return {};
}

// Whether target may be replaced: it is not there yet (exists false, old
// unset) or it is a regular file we may write. errno says why not.
bool MayReplace(const std::string& target, struct stat& old, bool& exists) {
  exists = ::stat(target.c_str(), &old) == 0;
  if (!exists) return true;
  if (!S_ISREG(old.st_mode)) {
    errno = ENOTSUP;
    return false;
  }
  // A file we may not write stays as it is, as it would for a write in
  // place (the rename alone would need only the folder's permission).
  return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// Creates name and records it for the signal handler with the cleanup
// signals held back, so that no signal can end the program between the
// two and leave a file nobody knows of.
int OpenAndRemember(const std::string& name) {
  sigset_t cleanupSignals, previous;
  sigemptyset(&cleanupSignals);
  for (int signal : kCleanupSignals) sigaddset(&cleanupSignals, signal);
  ::pthread_sigmask(SIG_BLOCK, &cleanupSignals, &previous);
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const int error = errno;
  if (fd >= 0) RememberTemporary(name);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return fd;
}

// Creates a new file ".kv" + six random letters and digits beside target,
// short so that any name the folder allows still has room for it. Opened
// with 0666 so that the kernel applies the umask (reading the umask would
// mean changing it, for every thread). Its path goes to name.
HFILE CreateTemporaryBeside(const std::string& target, std::string& name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::filesystem::path parent = std::filesystem::path(target).parent_path();
  const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    unsigned char random[6];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return HFILE_ERROR;
    std::string leaf = ".kv";
    for (unsigned char r : random) leaf += kLetters[r % (sizeof kLetters - 1)];
    name = (folder / leaf).string();
    if (name.size() >= sizeof pendingTemporary) {
      errno = ENAMETOOLONG;
      return HFILE_ERROR;
    }
    const int fd = OpenAndRemember(name);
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
  if (temporaryPending.load(std::memory_order_acquire)) ::unlink(pendingTemporary);
  // The handler was installed with SA_RESETHAND: the signal, raised again,
  // takes its default action once the handler returns.
  ::raise(signal);
}

}  // namespace

int ReplaceFileContents(const char* path, const void* bytes, std::size_t count) {
  const std::string target = FinalTarget(path);
  struct stat old {};
  bool exists = false;
  if (target.empty() || !MayReplace(target, old, exists)) return 0;
  std::string temporary;
  const HFILE file = CreateTemporaryBeside(target, temporary);
  if (file == HFILE_ERROR) return 0;
  if (exists) KeepOwnerAndPermissions(file, old);
  const bool replaced = WriteAndClose(file, bytes, count) && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!replaced) {
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
  }
  ForgetTemporary();
  return replaced ? 1 : 0;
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
