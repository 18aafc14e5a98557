#include "image/bmp_file.h"

#include <cerrno>
#include <cstring>

#include "image/image_lock.h"
#include "image/little_endian.h"
#include "image/memory_guard.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/files.h"
#include "platform/kernel/global_memory.h"

namespace kavora {
namespace {

constexpr int kFileHeaderBytes = 14;

struct HeaderCheck {
  std::uint16_t kind = 0;
  std::uint32_t fileSize = 0;  // 0: refused
};

// The header rules, in order; the first failing one refuses the file.
HeaderCheck CheckBmpHeader(win::HFILE file) {
  std::uint8_t header[kHeaderBytes];
  if (win::_lread(file, header, kFileHeaderBytes) != kFileHeaderBytes) return {};
  bool bx = header[0] == 'B' && header[1] == 'X';
  if (!bx && !(header[0] == 'B' && header[1] == 'M')) return {};
  if (win::_lread(file, header + kFileHeaderBytes, kInfoHeaderBytes) != kInfoHeaderBytes) return {};
  if (ReadLe32(header + kInfoSizeField) != kInfoHeaderBytes) return {};
  auto width = static_cast<std::int32_t>(ReadLe32(header + kWidthField));
  auto height = static_cast<std::int32_t>(ReadLe32(header + kHeightField));
  if (width < 1 || height < 1 || width > kMaxImageWidth || height > kMaxImageHeight) return {};
  std::uint16_t bits = ReadLe16(header + kBitsPerPixelField);
  std::uint16_t kind = bits == 16 ? 24 : bits;
  if (bx) {
    if (kind != 24) return {};
    kind = kBxKind;
  }
  return {kind, ReadLe32(header + kFileSizeField)};
}

// Whether the pixel rows (and the image size, when given) lie inside the
// first fileSize bytes. All sums are formed in 64 bits.
bool PixelAreaInside(const std::uint8_t* block, std::uint64_t fileSize) {
  std::uint64_t offset = ReadLe32(block + kPixelOffsetField);
  std::uint64_t width = ReadLe32(block + kWidthField);
  std::uint64_t height = ReadLe32(block + kHeightField);
  std::uint64_t bits = ReadLe16(block + kBitsPerPixelField);
  std::uint64_t stride = (bits * width + 31) / 32 * 4;
  std::uint64_t imageSize = ReadLe32(block + kImageSizeField);
  if (offset < kHeaderBytes || offset + stride * height > fileSize) return false;
  return imageSize == 0 || offset + imageSize <= fileSize;
}

// Bytes left in the file from its start; -1 when it cannot be measured.
long FileLength(win::HFILE file) { return win::_llseek(file, 0, win::FILE_END); }

// Reads the file from its start into the block, closes it, and checks that
// the size field and the pixel area agree with the fileSize bytes read.
bool FillBlock(win::HFILE file, ImageBlock block, std::uint32_t fileSize) {
  const MemoryLock lock(block);
  std::uint8_t* bytes = lock.Bytes();
  bool good = bytes != nullptr && win::_llseek(file, 0, win::FILE_BEGIN) == 0 &&
              win::_lread(file, bytes, fileSize) == static_cast<long>(fileSize);
  win::_lclose(file);
  return good && ReadLe32(bytes + kFileSizeField) == fileSize && PixelAreaInside(bytes, fileSize);
}

// The file's first fileSize bytes in a new block, or 0.
ImageBlock ReadBmpBlock(const char* name, std::uint16_t& kind) {
  kind = 0;
  win::HFILE file = win::OpenRegularFileToRead(name);
  if (file == win::HFILE_ERROR) return 0;
  HeaderCheck check = CheckBmpHeader(file);
  kind = check.fileSize != 0 ? check.kind : 0;
  // A size field too small to hold the headers, or larger than the file,
  // can never pass; refusing it here keeps a hostile size field from asking
  // for a huge block.
  long length = check.fileSize != 0 ? FileLength(file) : -1;
  if (check.fileSize < kHeaderBytes || length < 0 || static_cast<std::uint64_t>(length) < check.fileSize) {
    win::_lclose(file);
    return 0;
  }
  ImageBlock block = GmemGet(check.fileSize);
  if (block == 0) {
    win::_lclose(file);
    return 0;
  }
  if (!FillBlock(file, block, check.fileSize)) {
    GmemFree(block);
    return 0;
  }
  return block;
}

// Palette index of pixel x of a stored row.
template <int Bits>
int PaletteIndex(const std::uint8_t* row, int x) {
  if constexpr (Bits == 8) {
    return row[x];
  } else {
    std::uint8_t byte = row[x / 2];
    return (x & 1) == 0 ? byte >> 4 : byte & 0x0F;
  }
}

template <int Bits>
void WidenRows(const PixelCursor& from, const PixelCursor& to) {
  const std::uint8_t* palette = from.block + kHeaderBytes;
  for (int y = 0; y < from.height; ++y) {
    const std::uint8_t* source = ImageRow(from, y);
    std::uint8_t* target = ImageRow(to, y);
    for (int x = 0; x < from.width; ++x) {
      int index = PaletteIndex<Bits>(source, x);
      if (index >= from.paletteCount) continue;
      std::memcpy(target + 3 * x, palette + 4 * index, 3);
    }
  }
}

// The source's palette rows widened into the 24-bit result; false when
// either image cannot be locked.
bool WidenInto(ImageBlock result, ImageBlock source, std::uint16_t bitsPerPixel) {
  const ImageLock from(source);
  if (!from.Locked()) return false;
  const ImageLock to(result);
  if (!to.Locked()) return false;
  if (bitsPerPixel == 8) {
    WidenRows<8>(from.Cursor(), to.Cursor());
  } else {
    WidenRows<4>(from.Cursor(), to.Cursor());
  }
  return true;
}

// A new 24-bit image made from the file's palette image, or 0.
ImageBlock WidenPaletteImage(const char* name, std::uint16_t bitsPerPixel) {
  std::uint16_t kind = 0;
  ImageBlock source = ReadBmpBlock(name, kind);
  if (source == 0 || kind != bitsPerPixel) {
    FreeImageIfAny(source);
    return 0;
  }
  std::int16_t width = 0;
  std::int16_t height = 0;
  GetImageSize(source, width, height);
  ImageBlock result = CreateImage(width, height);
  if (result != 0 && !WidenInto(result, source, bitsPerPixel)) FreeImageIfAny(result);
  GmemFree(source);
  return result;
}

}  // namespace

ImageBlock ReadBmpFile(const char* name, std::uint16_t& kind) {
  ImageBlock block = ReadBmpBlock(name, kind);
  if (block == 0) return 0;
  if (kind == 24) return block;
  GmemFree(block);
  if (kind == 8 || kind == 4) return WidenPaletteImage(name, kind);
  return 0;
}

namespace {

// Completes the header of the locked block for writing and gives the number
// of bytes to write, or 0 when the header claims more than the block holds.
std::uint64_t PrepareBmpHeader(std::uint8_t* block, ImageBlock image) {
  std::uint32_t width = ReadLe32(block + kWidthField);
  std::uint32_t height = ReadLe32(block + kHeightField);
  // An image size of 0 is filled in. One smaller than the pixel rows (a
  // loaded file may say so) is raised to them as well: writing only that many
  // bytes would cut the rows and give a file that no longer loads.
  std::uint32_t rows = RowStride(ReadLe16(block + kBitsPerPixelField), width) * height;
  if (ReadLe32(block + kImageSizeField) < rows) WriteLe32(block + kImageSizeField, rows);
  block[0] = 'B';
  block[1] = 'M';
  std::uint64_t count =
      static_cast<std::uint64_t>(ReadLe32(block + kPixelOffsetField)) + ReadLe32(block + kImageSizeField);
  WriteLe32(block + kFileSizeField, static_cast<std::uint32_t>(count));
  // Never write past the end of the block, whatever its header says.
  return count <= win::GlobalSize(image) ? count : 0;
}

// With the block locked, completes its header and hands its bytes to write
// (which returns 1 when all were written); error receives errno as the
// write left it.
template <typename Write>
int WriteLockedBmp(ImageBlock image, Write write, int& error) {
  const MemoryLock lock(image);
  error = errno;
  if (lock.Bytes() == nullptr) return 0;
  const std::uint64_t count = PrepareBmpHeader(lock.Bytes(), image);
  const int result = count != 0 ? write(lock.Bytes(), static_cast<std::size_t>(count)) : 0;
  error = errno;
  return result;
}

// Writes the image as WriteLockedBmp does and releases it in every case.
// errno is kept from the write, for callers that say why it failed.
template <typename Write>
int WriteBmpBytes(ImageBlock image, Write write) {
  int error = 0;
  const int result = WriteLockedBmp(image, write, error);
  GmemFree(image);
  errno = error;
  return result;
}

}  // namespace

int WriteBmpFile(const char* name, ImageBlock image) {
  return WriteBmpBytes(image, [name](const void* bytes, std::size_t count) {
    return win::ReplaceFileContents(name, bytes, count);
  });
}

int WriteBmpToFile(win::HFILE file, ImageBlock image) {
  return WriteBmpBytes(image, [file](const void* bytes, std::size_t count) {
    return win::_lwrite(file, bytes, count) == static_cast<long>(count) ? 1 : 0;
  });
}

}  // namespace kavora
