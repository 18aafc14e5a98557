#include "platform/kernel/atomic_file.h"

#include <fcntl.h>
#include <sched.h>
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

// The temporary files being written, kept where a signal handler may read
// them: one slot for each writer at a time, each with its folder's
// descriptor and its name. A handler can use only lock-free atomics, so a
// slot is a sequence lock: its count is odd while its writer creates the
// file (a handler in another thread waits for it) and even once the slot
// says whether there is a file, and a reader takes what it read only when
// the count was the same before and after. Every access is sequentially
// consistent, which makes that hold without fences.
constexpr int kWriterSlots = 16;
struct PendingSlot {
  std::atomic<bool> taken{false};
  std::atomic<unsigned> changes{0};
  std::atomic<int> folder{-1};
  std::atomic<char> name[NAME_MAX + 1]{};
};
PendingSlot pendingSlots[kWriterSlots];
// Set by the handler before it walks the slots: no temporary file is
// created after that, so none is left behind when the program ends.
std::atomic<bool> ending{false};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free &&
              std::atomic<int>::is_always_lock_free && std::atomic<char>::is_always_lock_free);

// The signals that end a program by default and that a person or the
// system sends to stop it: each removes the temporary files first.
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kMaxLinkHops = 40;  // the kernel's own limit
constexpr int kNameAttempts = 100;

// A slot of pendingSlots owned by one writer from construction to
// destruction, when its file is forgotten; while all are taken, a writer
// waits for one to come free.
class PendingTemporary {
 public:
  PendingTemporary() : slot_(Claim()) {}
  PendingTemporary(const PendingTemporary&) = delete;
  PendingTemporary& operator=(const PendingTemporary&) = delete;
  ~PendingTemporary() {
    slot_.folder.store(-1);
    slot_.taken.store(false);
  }

  // Creates name in folder by create (returning a descriptor or -1), the
  // slot showing the name to the handler from before the file exists until
  // after the slot says whether it does. name fits NAME_MAX; the cleanup
  // signals are held back in this thread meanwhile.
  template <typename Create>
  int Record(int folder, const std::string& name, Create create) {
    const unsigned changes = slot_.changes.load();
    slot_.changes.store(changes + 1);
    for (std::size_t i = 0; i <= name.size(); ++i) slot_.name[i].store(name.c_str()[i]);
    int fd = -1;
    if (ending.load()) {
      errno = EINTR;
    } else {
      fd = create();
    }
    slot_.folder.store(fd >= 0 ? folder : -1);
    slot_.changes.store(changes + 2);
    return fd;
  }

 private:
  static PendingSlot& Claim() {
    for (;;) {
      for (PendingSlot& slot : pendingSlots) {
        if (!slot.taken.exchange(true)) return slot;
      }
      ::sched_yield();
    }
  }

  PendingSlot& slot_;
};

// Removes the temporary file recorded in slot, waiting while its writer
// (in another thread) is creating it. Async-signal-safe.
void RemoveRecorded(PendingSlot& slot) {
  for (;;) {
    const unsigned before = slot.changes.load();
    if (before % 2 != 0) continue;
    const int folder = slot.folder.load();
    char name[NAME_MAX + 1];
    for (std::size_t i = 0; i < sizeof name; ++i) name[i] = slot.name[i].load();
    name[NAME_MAX] = '\0';
    if (slot.changes.load() != before) continue;
    if (folder >= 0) ::unlinkat(folder, name, 0);
    return;
  }
}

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
int OpenAndRemember(int folder, const std::string& name, PendingTemporary& pending) {
  sigset_t cleanupSignals, previous;
  sigemptyset(&cleanupSignals);
  for (int signal : kCleanupSignals) sigaddset(&cleanupSignals, signal);
  ::pthread_sigmask(SIG_BLOCK, &cleanupSignals, &previous);
  const int fd = pending.Record(folder, name, [&] {
    return ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  });
  const int error = errno;
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return fd;
}

// Creates a new file ".kv" + six random letters and digits in folder,
// short so that any name the folder allows still has room for it. Opened
// with 0666 so that the kernel applies the umask (reading the umask would
// mean changing it, for every thread). Its name goes to name and to
// pending.
HFILE CreateTemporaryIn(int folder, std::string& name, PendingTemporary& pending) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    unsigned char random[6];
    if (::getentropy(random, sizeof random) != 0) return HFILE_ERROR;
    name = ".kv";
    for (unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
    const int fd = OpenAndRemember(folder, name, pending);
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

void RemovePendingTemporaries(int signal) {
  ending.store(true);
  for (PendingSlot& slot : pendingSlots) RemoveRecorded(slot);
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
  PendingTemporary pending;
  const HFILE file = CreateTemporaryIn(folder, temporary, pending);
  if (file == HFILE_ERROR) return 0;
  if (exists) KeepOwnerAndPermissions(file, old);
  const bool replaced =
      WriteAndClose(file, bytes, count) && ::renameat(folder, temporary.c_str(), folder, place->name.c_str()) == 0;
  if (!replaced) {
    const int error = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    errno = error;
  }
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
    cleanup.sa_handler = RemovePendingTemporaries;
    cleanup.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&cleanup.sa_mask);
    ::sigaction(signal, &cleanup, nullptr);
  }
}

}  // namespace win
