#include "image/bmp_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "image/bmp_rle.h"
#include "image/image_lock.h"
#include "image/little_endian.h"
#include "image/memory_guard.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/files.h"
#include "platform/kernel/global_memory.h"

namespace kavora {
namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kLargestInfoHeader = 124;
constexpr int kCompressionField = 30;
constexpr int kColoursUsedField = 46;
constexpr int kImportantColoursField = 50;
// The red, green and blue masks: right after a 40-byte info header, and at
// the same place inside the larger ones.
constexpr int kMaskFields = 54;
constexpr int kMaskBytes = 12;

constexpr std::uint32_t kNoCompression = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

constexpr std::uint32_t kMasks555[3] = {0x7C00, 0x03E0, 0x001F};
constexpr std::uint32_t kMasks888[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};

BmpRefusal Refusal(BmpProblem problem, std::uint32_t value = 0, std::uint16_t bits = 0) {
  return {problem, value, bits};
}

bool KnownInfoSize(std::uint32_t size) { return size == 40 || size == 108 || size == 124; }

struct HeaderCheck {
  std::uint16_t kind = 0;
  std::uint32_t fileSize = 0;  // 0: refused
  BmpRefusal refusal;
};

HeaderCheck Refused(BmpProblem problem, std::uint32_t value = 0) { return {0, 0, Refusal(problem, value)}; }

// The header's rules for the info header size and the image size: kNone
// when they pass.
BmpRefusal CheckSizes(const std::uint8_t* header) {
  const std::uint32_t infoSize = ReadLe32(header + kInfoSizeField);
  if (!KnownInfoSize(infoSize)) return Refusal(BmpProblem::kHeaderSize, infoSize);
  const auto width = static_cast<std::int32_t>(ReadLe32(header + kWidthField));
  const auto height = static_cast<std::int32_t>(ReadLe32(header + kHeightField));
  if (width < 1 || height == 0) return Refusal(BmpProblem::kDamagedHeader);
  if (height < 0) return Refusal(BmpProblem::kTopDown);
  if (width > kMaxImageWidth || height > kMaxImageHeight) return Refusal(BmpProblem::kTooLarge);
  return {};
}

// The header rules, in order; the first failing one refuses the file.
HeaderCheck CheckBmpHeader(win::HFILE file) {
  // The largest header in one read (a file call can be a round trip); the
  // rules then look at as many bytes as they need, as if read in turn.
  std::uint8_t header[kFileHeaderBytes + kLargestInfoHeader];
  const std::size_t got = win::ReadUpTo(file, header, sizeof header);
  if (got < 2) return Refused(BmpProblem::kNotBmp);
  bool bx = header[0] == 'B' && header[1] == 'X';
  if (!bx && !(header[0] == 'B' && header[1] == 'M')) return Refused(BmpProblem::kNotBmp);
  if (got < std::size_t{kHeaderBytes}) return Refused(BmpProblem::kDamagedHeader);
  const std::uint32_t infoSize = ReadLe32(header + kInfoSizeField);
  if (!KnownInfoSize(infoSize)) return Refused(BmpProblem::kHeaderSize, infoSize);
  if (got < std::size_t{kFileHeaderBytes} + infoSize) return Refused(BmpProblem::kDamagedHeader);
  if (const BmpRefusal sizes = CheckSizes(header); sizes.problem != BmpProblem::kNone) return {0, 0, sizes};
  std::uint16_t bits = ReadLe16(header + kBitsPerPixelField);
  std::uint16_t kind = bits == 16 ? 24 : bits;
  if (bx) {
    if (kind != 24) return Refused(BmpProblem::kNotBmp);
    kind = kBxKind;
  }
  return {kind, ReadLe32(header + kFileSizeField), {}};
}

// Bytes left in the file from its start; -1 when it cannot be measured.
long FileLength(win::HFILE file) { return win::_llseek(file, 0, win::FILE_END); }

// Reads the file from its start into the block, closes it, and checks that
// the size field still says fileSize.
bool FillBlock(win::HFILE file, ImageBlock block, std::uint32_t fileSize) {
  const MemoryLock lock(block);
  std::uint8_t* bytes = lock.Bytes();
  bool good = bytes != nullptr && win::_llseek(file, 0, win::FILE_BEGIN) == 0 &&
              win::_lread(file, bytes, fileSize) == static_cast<long>(fileSize);
  win::_lclose(file);
  return good && ReadLe32(bytes + kFileSizeField) == fileSize;
}

// Why a file could not be opened: the system's error, or that it is no
// regular file at all.
BmpRefusal OpenRefusal(const char* name) {
  const int error = errno;
  struct stat info {};
  if (::stat(name, &info) == 0 && !S_ISREG(info.st_mode)) return Refusal(BmpProblem::kNotAFile);
  return Refusal(BmpProblem::kCannotOpen, static_cast<std::uint32_t>(error));
}

// The file's first fileSize bytes in a new block, or 0.
ImageBlock ReadBmpBlock(const char* name, std::uint16_t& kind, BmpRefusal& refusal) {
  kind = 0;
  win::HFILE file = win::OpenRegularFileToRead(name);
  if (file == win::HFILE_ERROR) {
    refusal = OpenRefusal(name);
    return 0;
  }
  HeaderCheck check = CheckBmpHeader(file);
  kind = check.fileSize != 0 ? check.kind : 0;
  refusal = check.refusal;
  // A size field too small to hold the headers, or larger than the file,
  // can never pass; refusing it here keeps a hostile size field from asking
  // for a huge block.
  long length = check.fileSize != 0 ? FileLength(file) : -1;
  if (check.fileSize < kHeaderBytes || length < 0 || static_cast<std::uint64_t>(length) < check.fileSize) {
    if (refusal.problem == BmpProblem::kNone) refusal = Refusal(BmpProblem::kCutShort);
    win::_lclose(file);
    return 0;
  }
  ImageBlock block = GmemGet(check.fileSize);
  if (block == 0) {
    refusal = Refusal(BmpProblem::kNoMemory);
    win::_lclose(file);
    return 0;
  }
  if (!FillBlock(file, block, check.fileSize)) {
    refusal = Refusal(BmpProblem::kCutShort);
    GmemFree(block);
    return 0;
  }
  return block;
}

// Where a loaded file keeps its pixels and how they are coded.
struct BmpLayout {
  int width = 0;
  int height = 0;
  int bits = 0;
  std::uint32_t compression = kNoCompression;
  std::uint32_t infoSize = 0;
  const std::uint8_t* pixels = nullptr;
  std::size_t pixelBytes = 0;  // the rows, or the whole RLE stream
  std::uint32_t stride = 0;
  BmpPalette palette;
  std::uint32_t masks[3] = {};
};

bool DepthRead(int bits) { return bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

bool CompressionFits(std::uint32_t compression, int bits) {
  switch (compression) {
    case kNoCompression: return true;
    case kRle8: return bits == 8;
    case kRle4: return bits == 4;
    case kBitFields: return bits == 16 || bits == 32;
    default: return false;
  }
}

bool IsRle(const BmpLayout& layout) { return layout.compression == kRle8 || layout.compression == kRle4; }

// A mask is usable when it is one run of set bits.
bool OneRunOfBits(std::uint32_t mask) {
  if (mask == 0) return false;
  const std::uint32_t low = mask & -mask;
  return ((mask + low) & mask) == 0;
}

BmpRefusal ReadMasks(const std::uint8_t* block, BmpLayout& layout) {
  const std::uint32_t* standard = layout.bits == 16 ? kMasks555 : kMasks888;
  for (int i = 0; i < 3; ++i) {
    layout.masks[i] = layout.compression == kBitFields ? ReadLe32(block + kMaskFields + 4 * i) : standard[i];
  }
  if (layout.bits == 16) {
    if (!std::equal(layout.masks, layout.masks + 3, kMasks555)) return Refusal(BmpProblem::kBitMasks, 0, 16);
  } else if (layout.bits == 32) {
    for (std::uint32_t mask : layout.masks)
      if (!OneRunOfBits(mask)) return Refusal(BmpProblem::kBitMasks, 0, 32);
  }
  return {};
}

// Whether the pixel rows (or the RLE stream) and the image size, when given,
// lie inside the first fileSize bytes. All sums are formed in 64 bits.
bool PixelAreaInside(const std::uint8_t* block, std::uint64_t fileSize, const BmpLayout& layout) {
  std::uint64_t offset = ReadLe32(block + kPixelOffsetField);
  std::uint64_t imageSize = ReadLe32(block + kImageSizeField);
  std::uint64_t rows =
      IsRle(layout) ? 0 : static_cast<std::uint64_t>(layout.stride) * static_cast<std::uint64_t>(layout.height);
  if (offset + rows > fileSize) return false;
  return imageSize == 0 || offset + imageSize <= fileSize;
}

// Reads and checks everything past the header check: depth, compression,
// masks, palette and pixel area. The header check's size rules are applied
// again: the file may have been rewritten between its two reads.
BmpRefusal ReadLayout(const std::uint8_t* block, std::uint32_t fileSize, BmpLayout& layout) {
  if (const BmpRefusal sizes = CheckSizes(block); sizes.problem != BmpProblem::kNone) return sizes;
  layout.width = static_cast<int>(ReadLe32(block + kWidthField));
  layout.height = static_cast<int>(ReadLe32(block + kHeightField));
  layout.bits = ReadLe16(block + kBitsPerPixelField);
  layout.compression = ReadLe32(block + kCompressionField);
  layout.infoSize = ReadLe32(block + kInfoSizeField);
  if (!DepthRead(layout.bits)) return Refusal(BmpProblem::kBitDepth, static_cast<std::uint32_t>(layout.bits));
  if (!CompressionFits(layout.compression, layout.bits)) {
    return Refusal(BmpProblem::kCompression, layout.compression, static_cast<std::uint16_t>(layout.bits));
  }
  const std::uint32_t paletteStart = kFileHeaderBytes + layout.infoSize;
  const bool masksAfterHeader = layout.infoSize == kInfoHeaderBytes && layout.compression == kBitFields;
  const std::uint32_t dataStart = paletteStart + (masksAfterHeader ? kMaskBytes : 0);
  const std::uint32_t offset = ReadLe32(block + kPixelOffsetField);
  if (offset < dataStart) return Refusal(BmpProblem::kDamagedHeader);
  layout.stride = RowStride(static_cast<std::uint32_t>(layout.bits), static_cast<std::uint32_t>(layout.width));
  // From here on every header field, mask and palette entry lies inside.
  if (!PixelAreaInside(block, fileSize, layout)) return Refusal(BmpProblem::kCutShort);
  if (BmpRefusal masks = ReadMasks(block, layout); masks.problem != BmpProblem::kNone) return masks;
  const std::uint32_t imageSize = ReadLe32(block + kImageSizeField);
  layout.pixels = block + offset;
  layout.pixelBytes = IsRle(layout) && imageSize != 0 ? imageSize : fileSize - offset;
  if (layout.bits <= 8) layout.palette = {block + paletteStart, static_cast<int>((offset - paletteStart) / 4)};
  return {};
}

// A 16- or 24-bit file that can be taken over byte for byte.
bool TakenAsItIs(const BmpLayout& layout) {
  return layout.infoSize == kInfoHeaderBytes && layout.compression == kNoCompression &&
         (layout.bits == 16 || layout.bits == 24);
}

// Start of stored row r (0 the bottom one) of the file's rows.
const std::uint8_t* StoredRow(const BmpLayout& layout, int r) {
  return layout.pixels + static_cast<std::size_t>(r) * layout.stride;
}

// A 16- or 24-bit image with a larger header or 5-5-5 masks, in a block of
// its own with the 40-byte header and plain rows at the same depth.
ImageBlock RebuildPlainImage(const std::uint8_t* block, const BmpLayout& layout) {
  const std::uint32_t rows = layout.stride * static_cast<std::uint32_t>(layout.height);
  ImageBlock image = GmemGet(kHeaderBytes + rows);
  if (image == 0) return 0;
  const MemoryLock lock(image);
  std::uint8_t* to = lock.Bytes();
  if (to == nullptr) {
    GmemFree(image);
    return 0;
  }
  // The first 40 bytes of every info header have the same fields.
  std::memcpy(to, block, kHeaderBytes);
  WriteLe32(to + kFileSizeField, kHeaderBytes + rows);
  WriteLe32(to + kPixelOffsetField, kHeaderBytes);
  WriteLe32(to + kInfoSizeField, kInfoHeaderBytes);
  WriteLe32(to + kCompressionField, kNoCompression);
  WriteLe32(to + kImageSizeField, rows);
  WriteLe32(to + kColoursUsedField, 0);
  WriteLe32(to + kImportantColoursField, 0);
  std::memcpy(to + kHeaderBytes, layout.pixels, rows);
  return image;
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
void WidenRows(const BmpLayout& from, const PixelCursor& to) {
  for (int r = 0; r < from.height; ++r) {
    const std::uint8_t* source = StoredRow(from, r);
    std::uint8_t* target = to.pixels + static_cast<std::size_t>(r) * to.stride;
    for (int x = 0; x < from.width; ++x) {
      int index = PaletteIndex<Bits>(source, x);
      if (index >= from.palette.count) continue;
      std::memcpy(target + 3 * x, from.palette.entries + 4 * index, 3);
    }
  }
}

// One channel of a masked pixel scaled to 0..255.
struct MaskedChannel {
  explicit MaskedChannel(std::uint32_t channelMask) : mask(channelMask), shift(std::countr_zero(channelMask)) {
    const int width = std::popcount(channelMask);
    drop = width > 8 ? width - 8 : 0;
    largest = width > 8 ? 0 : (1u << width) - 1;
  }
  std::uint8_t operator()(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel & mask) >> shift;
    if (drop > 0) return static_cast<std::uint8_t>(value >> drop);
    return static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
  }
  std::uint32_t mask;
  int shift;
  int drop;               // low bits dropped from a channel wider than 8
  std::uint32_t largest;  // the largest value of a channel of 8 bits or fewer
};

void ConvertMaskedRows(const BmpLayout& from, const PixelCursor& to) {
  const MaskedChannel red(from.masks[0]);
  const MaskedChannel green(from.masks[1]);
  const MaskedChannel blue(from.masks[2]);
  for (int r = 0; r < from.height; ++r) {
    const std::uint8_t* source = StoredRow(from, r);
    std::uint8_t* target = to.pixels + static_cast<std::size_t>(r) * to.stride;
    for (int x = 0; x < from.width; ++x, source += 4, target += 3) {
      const std::uint32_t pixel = ReadLe32(source);
      target[0] = blue(pixel);
      target[1] = green(pixel);
      target[2] = red(pixel);
    }
  }
}

// Decodes the file's pixels into the locked 24-bit image; false for a
// damaged RLE stream.
bool DecodeInto(const PixelCursor& to, const BmpLayout& from) {
  if (IsRle(from)) return DecodeBmpRle(from.pixels, from.pixelBytes, from.bits, from.palette, to);
  if (from.bits == 32) {
    ConvertMaskedRows(from, to);
  } else if (from.bits == 8) {
    WidenRows<8>(from, to);
  } else {
    WidenRows<4>(from, to);
  }
  return true;
}

// Fills the new 24-bit image from the file's pixels.
BmpRefusal DecodeIntoImage(ImageBlock image, const BmpLayout& from) {
  const ImageLock to(image);
  if (!to.Locked()) return Refusal(BmpProblem::kNoMemory);
  return DecodeInto(to.Cursor(), from) ? BmpRefusal{} : Refusal(BmpProblem::kDamagedRle);
}

// A new 24-bit image made from a palette, RLE or 32-bit file, or 0.
ImageBlock DecodeToTrueColour(const BmpLayout& layout, BmpRefusal& refusal) {
  ImageBlock image = CreateImage(static_cast<std::int16_t>(layout.width), static_cast<std::int16_t>(layout.height));
  if (image == 0) {
    refusal = Refusal(BmpProblem::kNoMemory);
    return 0;
  }
  refusal = DecodeIntoImage(image, layout);
  if (refusal.problem != BmpProblem::kNone) FreeImageIfAny(image);
  return image;
}

// The image of a block read from a file: the block itself when it can be
// used as it is, else a new one made from it (the block is then no longer
// needed), or 0.
ImageBlock ImageOfBlock(ImageBlock block, std::uint16_t kind, BmpRefusal& refusal) {
  if (kind == kBxKind) {
    refusal = Refusal(BmpProblem::kNotBmp);
    return 0;
  }
  const MemoryLock lock(block);
  const std::uint8_t* bytes = lock.Bytes();
  if (bytes == nullptr) {
    refusal = Refusal(BmpProblem::kNoMemory);
    return 0;
  }
  BmpLayout layout;
  refusal = ReadLayout(bytes, ReadLe32(bytes + kFileSizeField), layout);
  if (refusal.problem != BmpProblem::kNone) return 0;
  if (TakenAsItIs(layout)) return block;
  if (layout.bits == 16 || layout.bits == 24) {
    ImageBlock image = RebuildPlainImage(bytes, layout);
    if (image == 0) refusal = Refusal(BmpProblem::kNoMemory);
    return image;
  }
  return DecodeToTrueColour(layout, refusal);
}

}  // namespace

ImageBlock ReadBmpFile(const char* name, std::uint16_t& kind, BmpRefusal& refusal) {
  refusal = {};
  ImageBlock block = ReadBmpBlock(name, kind, refusal);
  if (block == 0) return 0;
  ImageBlock image = ImageOfBlock(block, kind, refusal);
  if (image != block) GmemFree(block);
  return image;
}

ImageBlock ReadBmpFile(const char* name, std::uint16_t& kind) {
  BmpRefusal ignored;
  return ReadBmpFile(name, kind, ignored);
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
