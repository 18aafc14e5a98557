/*
 * Turns a screenshot into bytes by way of a scratch file, which is written, read back whole and
 * unlinked.
 */
#include "platform/bridge/screenshot_bytes.h"

#include <unistd.h>

#include <fstream>
#include <utility>

#include "platform/user/session.h"

namespace win::bridge {
namespace {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The file was opened at its end, so the position is its size; it is -1 when the open failed.
  const std::streamoff size = in.tellg();
  if (!in || size < 0 || !std::in_range<std::streamsize>(size)) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ScreenshotBytes(Session& session, const std::string& scratchPath) {
  std::optional<std::vector<std::uint8_t>> png;
  if (session.WriteScreenshot(scratchPath)) png = ReadWholeFile(scratchPath);
  ::unlink(scratchPath.c_str());
  // Still empty when the write or the read failed; the unlink above runs in either case.
  return png;
}

}  // namespace win::bridge
