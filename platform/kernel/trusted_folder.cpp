/*
 * Walks an absolute path from the root, holding a descriptor of the folder reached so far and
 * opening the next part relative to it. The parts wait in a queue, and a symbolic link puts the
 * parts of its target at the front, so they meet the same checks as the rest. Trusted checks each
 * folder opened, TrustedLink each link, and Private the last folder once more. A failed check
 * leaves its reason in the caller's error string and ends the walk with an invalid descriptor.
 */
#include "platform/kernel/trusted_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>

namespace win {
namespace {

constexpr int kMaxLinkHops = 40;  // the kernel's own limit
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Empty parts are dropped, so "/a//b/" gives "a" and "b", and "/" gives none.
std::deque<std::string> Parts(const std::string& path) {
  std::deque<std::string> parts;
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

class Walk {
 public:
  Walk(std::string& error, const OwnerOf& ownerOf) : error_(error), ownerOf_(ownerOf) {}

  UniqueFd Open(const std::string& path) {
    if (path.empty() || path[0] != '/') return Fail(path, "not an absolute path");
    std::deque<std::string> parts = Parts(path);
    UniqueFd folder = Root();
    int hops = 0;
    while (folder.Valid() && !parts.empty()) {
      const std::string part = parts.front();
      parts.pop_front();
      if (part == ".") continue;
      const std::string name = (walked_ == "/" ? "" : walked_) + "/" + part;
      UniqueFd next(::openat(folder.Get(), part.c_str(), kFolderFlags));
      if (!next.Valid() && errno == ENOENT && part != "..") {
        // EEXIST is no failure: another process may have made the folder since the first open. The
        // second open takes whatever is there now, and Trusted checks it too.
        if (::mkdirat(folder.Get(), part.c_str(), 0700) != 0 && errno != EEXIST)
          return Fail(name, std::strerror(errno));
        next = UniqueFd(::openat(folder.Get(), part.c_str(), kFolderFlags));
      }
      if (next.Valid()) {
        folder = Trusted(std::move(next), name);
        walked_ = name;
        continue;
      }
      // With these flags a link does not open as a folder, and neither does a plain file;
      // TrustedLink tells the two apart.
      if (errno != ENOTDIR && errno != ELOOP) return Fail(name, std::strerror(errno));
      std::string target;
      if (++hops > kMaxLinkHops || !TrustedLink(folder.Get(), part, name, target)) return {};
      const std::deque<std::string> more = Parts(target);
      // With "c" still to walk and a link to "x/y", the queue becomes x, y, c. A relative target
      // goes on from the folder that holds the link; an absolute one starts again at the root.
      parts.insert(parts.begin(), more.begin(), more.end());
      if (target[0] == '/') folder = Root();
    }
    return folder.Valid() ? Private(std::move(folder), path) : UniqueFd();
  }

 private:
  uid_t Owner(const struct stat& info) const { return ownerOf_ ? ownerOf_(info) : info.st_uid; }
  bool Ours(const struct stat& info) const { return Owner(info) == ::geteuid(); }

  UniqueFd Fail(const std::string& where, const std::string& why) {
    error_ = where + ": " + why;
    return {};
  }

  UniqueFd Root() {
    walked_ = "/";
    return Trusted(UniqueFd(::open("/", kFolderFlags)), "/");
  }

  // The folder when no other user can rename what is in it.
  UniqueFd Trusted(UniqueFd folder, const std::string& name) {
    struct stat info {};
    if (!folder.Valid() || ::fstat(folder.Get(), &info) != 0) return Fail(name, std::strerror(errno));
    if (Ours(info)) return folder;
    if (Owner(info) != 0) return Fail(name, "owned by another user");
    // The sticky bit lets only an entry's owner, the folder's owner or root rename the entry, so a
    // root folder of mode 1777 passes and one of 0777 does not.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0) {
      return Fail(name, "others may write to it");
    }
    return folder;
  }

  // The target of the link part in folder (shown as name), when it is ours
  // or root's.
  bool TrustedLink(int folder, const std::string& part, const std::string& name, std::string& target) {
    struct stat info {};
    if (::fstatat(folder, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode)) {
      Fail(name, "not a folder");
      return false;
    }
    if (!Ours(info) && Owner(info) != 0) {
      Fail(name, "a link of another user");
      return false;
    }
    char buffer[PATH_MAX];
    const ssize_t length = ::readlinkat(folder, part.c_str(), buffer, sizeof buffer - 1);
    // An empty target is refused here, so Open can read target[0].
    if (length <= 0) {
      Fail(name, length < 0 ? std::strerror(errno) : "an empty link");
      return false;
    }
    target.assign(buffer, static_cast<std::size_t>(length));
    return true;
  }

  // Stricter than Trusted: root's ownership is not enough for another user, and the sticky bit
  // excuses nothing.
  UniqueFd Private(UniqueFd folder, const std::string& path) {
    struct stat info {};
    if (::fstat(folder.Get(), &info) != 0) return Fail(path, std::strerror(errno));
    if (!Ours(info)) return Fail(path, "owned by another user");
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return Fail(path, "others may write to it");
    return folder;
  }

  std::string& error_;
  const OwnerOf& ownerOf_;
  std::string walked_;  // the folder reached so far, as a path
};

}  // namespace

UniqueFd OpenTrustedFolder(const std::string& path, std::string& error, const OwnerOf& ownerOf) {
  return Walk(error, ownerOf).Open(path);
}

}  // namespace win
