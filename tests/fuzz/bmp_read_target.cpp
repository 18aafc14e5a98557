// Fuzz target for the BMP reader: each input is written to a private file
// and read with ReadBmpFile. A block that comes back must be consistent with
// its own header and survive a save and a second load, and nothing may stay
// allocated afterwards.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "image/bmp_file.h"
#include "image/memory_guard.h"
#include "platform/kernel/global_memory.h"
#include "tests/fuzz/fuzz_rules.h"

namespace {

// A private file made once per process: suffix tells the input file from
// the round-trip file.
std::string MakeScratchFile(const char* suffix) {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/kavora-bmp-fuzz-XXXXXX" + suffix;
  int fd = mkstemps(pattern.data(), static_cast<int>(std::strlen(suffix)));
  if (fd < 0) std::abort();
  close(fd);
  return pattern;
}

const std::string& ScratchFile() {
  static const std::string name = MakeScratchFile(".in");
  return name;
}

const std::string& RoundTripFile() {
  static const std::string name = MakeScratchFile(".out");
  return name;
}

// Keeps the reads of CheckBlock from being optimised away.
volatile unsigned readSink = 0;

void Require(bool condition, const char* what) { fuzz::Require(condition, "bmp", what); }

void WriteScratch(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(ScratchFile().c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

// Reads every pixel row of the block so that the sanitizer sees any access
// outside it.
void CheckBlock(kavora::ImageBlock image) {
  kavora::PixelCursor cursor;
  Require(kavora::LockImage(image, cursor) == 1, "block locks");
  Require(cursor.bitsPerPixel == 24 || cursor.bitsPerPixel == 16, "depth 24 or 16");
  Require(cursor.width >= 1 && cursor.width <= kavora::kMaxImageWidth, "width in range");
  Require(cursor.height >= 1 && cursor.height <= kavora::kMaxImageHeight, "height in range");
  Require(static_cast<std::uint32_t>(cursor.pixelEnd) <= win::GlobalSize(image), "pixel rows inside block");
  Require(cursor.fileSize == win::GlobalSize(image), "size field equals block size");
  unsigned sum = 0;
  for (int y = 0; y < cursor.height; ++y) {
    const std::uint8_t* row = kavora::ImageRow(cursor, y);
    for (int i = 0; i < cursor.stride; ++i) sum += row[i];
    sum += static_cast<unsigned>(kavora::GetImagePixel(cursor, cursor.width - 1, y));
  }
  readSink = sum;
  kavora::GmemUnlock(image);
}

// A loaded image, saved and loaded again, keeps its size, depth and rows.
void CheckRoundTrip(kavora::ImageBlock image) {
  kavora::ImageBlock copy = kavora::DuplicateImage(image);
  Require(copy != 0, "block duplicates");
  Require(kavora::WriteBmpFile(RoundTripFile().c_str(), copy) == 1, "block is written");
  std::uint16_t kind = 0;
  kavora::ImageBlock again = kavora::ReadBmpFile(RoundTripFile().c_str(), kind);
  Require(again != 0, "written file loads");
  kavora::PixelCursor a;
  kavora::PixelCursor b;
  Require(kavora::LockImage(image, a) == 1 && kavora::LockImage(again, b) == 1, "blocks lock");
  Require(a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel, "same shape");
  for (int y = 0; y < a.height; ++y)
    Require(std::memcmp(kavora::ImageRow(a, y), kavora::ImageRow(b, y), a.stride) == 0, "same rows");
  kavora::GmemUnlock(again);
  kavora::GmemUnlock(image);
  kavora::GmemFree(again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteScratch(data, size);
  win::ScopedGlobalHeap heap;
  std::uint16_t kind = 0;
  kavora::ImageBlock image = kavora::ReadBmpFile(ScratchFile().c_str(), kind);
  if (image != 0) {
    Require(kind == 24 || kind == 8 || kind == 4 || kind == 32, "only kinds 24, 8, 4 and 32 load");
    CheckBlock(image);
    CheckRoundTrip(image);
    kavora::GmemFree(image);
  }
  Require(heap.heap().BlockCount() == 0, "nothing left allocated");
  return 0;
}
