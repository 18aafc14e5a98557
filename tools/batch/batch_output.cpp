/*
 * Chooses how to write by what the destination is. Standard output and things that are not regular
 * files are written through an open descriptor; a regular file or a new name goes through a whole
 * replacement. Each path uses up the image, by freeing it or by passing it to a writer that
 * consumes it, so no caller may touch it afterwards. PNG data is encoded in memory first, so a
 * failed encoding writes no bytes.
 */
#include "tools/batch/batch_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "image/bmp_file.h"
#include "image/memory_guard.h"
#include "platform/kernel/atomic_file.h"
#include "tools/batch/batch_arguments.h"
#include "tools/batch/png_picture.h"

namespace kavora::batch {
namespace {

enum class Format { kBmp, kPng };

// The format the name's extension asks for; none for another extension.
std::optional<Format> FormatOf(const std::string& out) {
  // Only the last part of the path counts: "v1.2/picture" has no extension.
  const std::size_t slash = out.rfind('/');
  const std::string name = slash == std::string::npos ? out : out.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A leading dot starts a hidden name, not an extension, so ".png" is written as BMP, while
  // "picture." has an empty extension and is refused.
  if (dot == std::string::npos || dot == 0) return Format::kBmp;
  std::string extension = name.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "bmp") return Format::kBmp;
  if (extension == "png") return Format::kPng;
  return std::nullopt;
}

// Reports the failure with its reason; false.
bool CannotWrite(const std::string& out) {
  const std::string reason = win::IsRefusedLink(out.c_str()) ? win::kRefusedLinkReason : std::strerror(errno);
  UsageError("cannot write '" + out + "': " + reason);
  return false;
}

// The image as PNG bytes, consumed; false after reporting.
bool EncodePng(const std::string& out, ImageBlock image, std::vector<std::uint8_t>& bytes) {
  std::string reason;
  const bool encoded = EncodePngPicture(image, bytes, reason);
  // Freed on success and failure alike, since the bytes no longer need it.
  GmemFree(image);
  if (!encoded) UsageError("cannot write '" + out + "': " + reason);
  return encoded;
}

// Writes the image to an open file in its format; consumes it.
bool WriteToFile(const std::string& out, win::HFILE file, ImageBlock image, Format format) {
  if (format == Format::kBmp) return WriteBmpToFile(file, image) == 1 || CannotWrite(out);
  std::vector<std::uint8_t> bytes;
  if (!EncodePng(out, image, bytes)) return false;
  // A short write counts as a failure too.
  return win::_lwrite(file, bytes.data(), bytes.size()) == static_cast<long>(bytes.size()) || CannotWrite(out);
}

// Replaces the file whole with the image in its format; consumes it.
bool ReplaceFile(const std::string& out, ImageBlock image, Format format) {
  if (format == Format::kBmp) return WriteBmpFile(out.c_str(), image) == 1 || CannotWrite(out);
  std::vector<std::uint8_t> bytes;
  if (!EncodePng(out, image, bytes)) return false;
  return win::ReplaceFileContents(out.c_str(), bytes.data(), bytes.size()) == 1 || CannotWrite(out);
}

// For a destination that is opened as it stands. The image is consumed on every path, also when
// the open fails.
bool WriteDirectly(const std::string& out, ImageBlock image, Format format) {
  const win::HFILE file = win::_lopen(out.c_str(), win::OF_WRITE);
  if (file == win::HFILE_ERROR) {
    // Reported before the image is freed, because the reason comes from errno, which a later call
    // may change.
    CannotWrite(out);
    GmemFree(image);
    return false;
  }
  if (!WriteToFile(out, file, image, format)) {
    // WriteToFile has already reported, so the file is only closed here.
    win::_lclose(file);
    return false;
  }
  // Some write errors show up only at the close, so its result decides too.
  return win::_lclose(file) == 0 || CannotWrite(out);
}

}  // namespace

bool WriteOutput(const std::string& out, ImageBlock image) {
  if (out == "-") return WriteToFile(out, STDOUT_FILENO, image, Format::kBmp);
  const std::optional<Format> format = FormatOf(out);
  if (!format) {
    GmemFree(image);
    UsageError("cannot write '" + out + "': the name must end in .bmp or .png, which chooses the format");
    return false;
  }
  struct stat existing {};
  // stat follows symbolic links, so a link is judged by its target. When stat fails, as for a new
  // name, ReplaceFile creates the file or reports why it cannot.
  if (::stat(out.c_str(), &existing) == 0) {
    // Tested before the link count, so a device with several names is still written directly.
    if (!S_ISREG(existing.st_mode)) return WriteDirectly(out, image, *format);
    if (existing.st_nlink > 1) {
      GmemFree(image);
      UsageError("'" + out + "' has " + std::to_string(existing.st_nlink) +
                 " hard links: write to a new name, or remove the other links first");
      return false;
    }
  }
  return ReplaceFile(out, image, *format);
}

}  // namespace kavora::batch
