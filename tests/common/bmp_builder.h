// Builds BMP file bytes for tests: any header values, palette and rows, so
// that well-formed and malformed files come from one description.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kavora::testing {

struct BmpFields {
  int width = 1;
  int height = 1;
  int bitsPerPixel = 24;
  std::uint32_t infoSize = 40;  // 40, or 108 and 124 (their further fields stay 0)
  std::uint32_t compression = 0;
  char signature[2] = {'B', 'M'};
  // Red, green and blue masks: after a 40-byte header, inside a larger one.
  std::vector<std::uint32_t> masks;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB per entry
  // Stored rows, bottom row first, each without padding (added here).
  std::vector<std::vector<std::uint8_t>> rows;
  std::vector<std::uint8_t> stream;   // pixel data taken as it is instead of rows (RLE)
  std::vector<std::uint8_t> trailer;  // bytes after the pixel rows
  // Overrides; -1 keeps the computed value.
  std::int64_t fileSizeField = -1;
  std::int64_t pixelOffsetField = -1;
  std::int64_t imageSizeField = -1;
};

inline void PutLe(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Rounds a row up to whole 32-bit units: 24 bits at width 3 are 72 bits, (72 + 31) / 32 = 3 units,
// so 12 bytes. The width must not be negative, because the cast would make it huge.
inline std::uint32_t StrideOf(int bits, int width) {
  return ((static_cast<std::uint32_t>(bits) * static_cast<std::uint32_t>(width) + 31) / 32) * 4;
}

inline std::vector<std::uint8_t> BuildBmp(const BmpFields& fields) {
  const std::uint32_t maskBytes = 4 * static_cast<std::uint32_t>(fields.masks.size());
  const std::uint32_t paletteStart = 14 + fields.infoSize + (fields.infoSize == 40 ? maskBytes : 0);
  std::uint32_t offset = paletteStart + 4 * static_cast<std::uint32_t>(fields.palette.size());
  std::uint32_t stride = fields.width > 0 ? StrideOf(fields.bitsPerPixel, fields.width) : 0;
  std::vector<std::uint8_t> bytes(std::max<std::uint32_t>(offset, 54), 0);
  bytes[0] = static_cast<std::uint8_t>(fields.signature[0]);
  bytes[1] = static_cast<std::uint8_t>(fields.signature[1]);
  for (std::size_t i = 0; i < fields.masks.size(); ++i) PutLe(bytes, 54 + 4 * i, fields.masks[i], 4);
  for (std::size_t i = 0; i < fields.palette.size(); ++i) PutLe(bytes, paletteStart + 4 * i, fields.palette[i], 4);
  bytes.insert(bytes.end(), fields.stream.begin(), fields.stream.end());
  std::size_t pixelBytes = fields.stream.size();
  for (const auto& row : fields.rows) {
    std::vector<std::uint8_t> padded = row;
    padded.resize(std::max<std::size_t>(stride, row.size()), 0);
    bytes.insert(bytes.end(), padded.begin(), padded.end());
    pixelBytes += padded.size();
  }
  bytes.insert(bytes.end(), fields.trailer.begin(), fields.trailer.end());
  auto pick = [](std::int64_t override, std::uint32_t computed) {
    return override >= 0 ? static_cast<std::uint32_t>(override) : computed;
  };
  PutLe(bytes, 2, pick(fields.fileSizeField, static_cast<std::uint32_t>(bytes.size())), 4);
  PutLe(bytes, 10, pick(fields.pixelOffsetField, offset), 4);
  PutLe(bytes, 14, fields.infoSize, 4);
  PutLe(bytes, 18, static_cast<std::uint32_t>(fields.width), 4);
  PutLe(bytes, 22, static_cast<std::uint32_t>(fields.height), 4);
  PutLe(bytes, 26, 1, 2);
  PutLe(bytes, 28, static_cast<std::uint32_t>(fields.bitsPerPixel), 2);
  PutLe(bytes, 30, fields.compression, 4);
  PutLe(bytes, 34, pick(fields.imageSizeField, static_cast<std::uint32_t>(pixelBytes)), 4);
  return bytes;
}

// Rows of zero bytes for an image of that depth and size.
inline std::vector<std::vector<std::uint8_t>> BlankRows(int bits, int width, int height) {
  return std::vector<std::vector<std::uint8_t>>(static_cast<std::size_t>(height),
                                                std::vector<std::uint8_t>(StrideOf(bits, width), 0));
}

// A private folder for one test's files, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X's inside this buffer, so afterwards pattern itself holds the created
    // folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / "kavora-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::string file = File(name);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  static std::vector<std::uint8_t> Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace kavora::testing
