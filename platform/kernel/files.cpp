#include "platform/kernel/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

namespace win {

HFILE _lopen(const char* path, int mode) {
  // Any other mode value opens the file read-only.
  int flags = mode == OF_WRITE ? O_WRONLY : mode == OF_READWRITE ? O_RDWR : O_RDONLY;
  int fd = ::open(path, flags | O_CLOEXEC);
  return fd < 0 ? HFILE_ERROR : fd;
}

HFILE OpenRegularFileToRead(const char* path) {
  // Without O_NONBLOCK, opening a FIFO waits for the other end; the kind of
  // file is only known once it is open.
  int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return HFILE_ERROR;
  // O_NONBLOCK is the only status flag it was opened with, so clearing
  // them all clears it (one call fewer, which counts where each file call
  // is a round trip, as in the web page).
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    return HFILE_ERROR;
  }
  return fd;
}

HFILE _lcreat(const char* path, int /*attributes*/) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd < 0 ? HFILE_ERROR : fd;
}

namespace {

// Reads until count bytes, the end of the file or a failed read; returns
// the bytes read, and in failed whether a read failed.
std::size_t ReadLoop(HFILE file, void* buffer, std::size_t count, bool& failed) {
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  failed = false;
  while (done < count) {
    ssize_t n = ::read(file, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed = true;
      break;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace

long _lread(HFILE file, void* buffer, std::size_t count) {
  bool failed = false;
  const std::size_t done = ReadLoop(file, buffer, count, failed);
  return failed ? HFILE_ERROR : static_cast<long>(done);
}

std::size_t ReadUpTo(HFILE file, void* buffer, std::size_t count) {
  bool failed = false;
  return ReadLoop(file, buffer, count, failed);
}

long _lwrite(HFILE file, const void* buffer, std::size_t count) {
  const auto* in = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(file, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that moves nothing counts as a failure, since retrying it could loop forever.
    if (n <= 0) return HFILE_ERROR;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

long _llseek(HFILE file, long offset, int origin) {
  int whence = origin == FILE_END ? SEEK_END : origin == FILE_CURRENT ? SEEK_CUR : SEEK_SET;
  // off_t may be wider than long (32-bit targets).
  const long long pos = ::lseek(file, offset, whence);
  return pos < 0 ? HFILE_ERROR : static_cast<long>(pos);
}

HFILE _lclose(HFILE file) { return ::close(file) == 0 ? 0 : HFILE_ERROR; }

std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : executable.parent_path().string();
}

std::string GetCurrentDir() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

BOOL SetCurrentDir(const std::string& path) { return ::chdir(path.c_str()) == 0 ? TRUE : FALSE; }

}  // namespace win
