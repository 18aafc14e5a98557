#include "tools/batch/batch_input.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "image/bmp_file.h"
#include "platform/kernel/files.h"
#include "tools/batch/batch_arguments.h"
#include "tools/batch/png_picture.h"

namespace kavora::batch {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

ImageBlock CannotRead(const std::string& shown, const std::string& reason) {
  UsageError("cannot read " + shown + ": " + reason);
  return 0;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The BMP reader's reason, said as the tool reads BMP and PNG files.
std::string RefusalText(const BmpRefusal& refusal) {
  switch (refusal.problem) {
    case BmpProblem::kCannotOpen:
    case BmpProblem::kNotAFile: return BmpRefusalText(refusal);
    case BmpProblem::kNotBmp: return "neither a BMP nor a PNG file";
    default: return "refused BMP file: " + BmpRefusalText(refusal);
  }
}

ImageBlock ReadBmp(const char* name, const std::string& shown) {
  std::uint16_t kind = 0;
  BmpRefusal refusal;
  ImageBlock image = ReadBmpFile(name, kind, refusal);
  return image != 0 ? image : CannotRead(shown, RefusalText(refusal));
}

ImageBlock ReadPng(File file, const std::string& shown) {
  std::string reason;
  ImageBlock image = ReadPngPicture(file.get(), reason);
  return image != 0 ? image : CannotRead(shown, reason);
}

// Standard input whole; false when it holds more than the bound or fails.
// The bytes grow as they come, so that a small picture costs little.
bool ReadStandardInput(std::vector<std::uint8_t>& bytes, std::string& reason) {
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxStandardInputBytes) {
      reason = "more than " + std::to_string(kMaxStandardInputBytes >> 20) + " MiB, larger than any picture";
      return false;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
}

// The bytes read from standard input as a picture. A BMP goes to the BMP
// reader through an anonymous file holding the bytes.
ImageBlock ReadStandardInputPicture() {
  const std::string shown = "standard input";
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!ReadStandardInput(bytes, reason)) return CannotRead(shown, reason);
  if (IsPngSignature(bytes.data(), bytes.size())) {
    File file(fmemopen(bytes.data(), bytes.size(), "rb"));
    if (!file) return CannotRead(shown, std::strerror(errno));
    return ReadPng(std::move(file), shown);
  }
  const int fd = memfd_create("kavora-batch-input", MFD_CLOEXEC);
  if (fd < 0) return CannotRead(shown, std::strerror(errno));
  ImageBlock image = 0;
  if (win::_lwrite(fd, bytes.data(), bytes.size()) == static_cast<long>(bytes.size())) {
    image = ReadBmp(("/proc/self/fd/" + std::to_string(fd)).c_str(), shown);
  } else {
    CannotRead(shown, std::strerror(errno));
  }
  ::close(fd);
  return image;
}

}  // namespace

ImageBlock ReadPicture(const std::string& path) {
  if (path == "-") return ReadStandardInputPicture();
  const std::string shown = Quoted(path);
  // The reader's own open: a FIFO or a device is refused, never waited on.
  // A file that does not open goes to the BMP reader, which says why.
  const win::HFILE fd = win::OpenRegularFileToRead(path.c_str());
  if (fd != win::HFILE_ERROR) {
    std::uint8_t signature[kPngSignatureBytes] = {};
    const long got = win::_lread(fd, signature, sizeof signature);
    if (got > 0 && IsPngSignature(signature, static_cast<std::size_t>(got)) && ::lseek(fd, 0, SEEK_SET) == 0) {
      File file(::fdopen(fd, "rb"));
      if (file) return ReadPng(std::move(file), shown);
    }
    win::_lclose(fd);
  }
  return ReadBmp(path.c_str(), shown);
}

}  // namespace kavora::batch
