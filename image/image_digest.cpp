/*
 * Fingerprints an image as one hash per 64 KB chunk and later tells whether an image still has the
 * same bytes. Both sides cut the block, header included, on the same grid, so chunks can be hashed
 * in parallel and compared by index. std::hash promises equal results only within one run of the
 * program, so a digest must not be stored for another.
 */
#include "image/image_digest.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string_view>

#include "image/image_lock.h"
#include "image/parallel_rows.h"

namespace kavora {
namespace {

constexpr std::uint32_t kChunk = 1u << 16;

// One hash of the chunk's bytes costs about two plain passes over them.
constexpr int kChunkPasses = 2;

int ChunkCount(std::uint32_t size) { return static_cast<int>((size + kChunk - 1) / kChunk); }

std::uint64_t ChunkDigest(const std::uint8_t* bytes, std::uint32_t size, int chunk) {
  const std::uint32_t begin = static_cast<std::uint32_t>(chunk) * kChunk;
  const std::uint32_t end = std::min(size, begin + kChunk);
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes) + begin, end - begin));
}

// The image's size in bytes, 0 for none.
std::uint32_t ImageBytes(ImageBlock image) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  return GetImageSize(image, width, height);
}

}  // namespace

ImageDigest DigestImage(ImageBlock image) {
  const std::uint32_t size = ImageBytes(image);
  if (size == 0) return {};
  const MemoryLock lock(image);
  const std::uint8_t* bytes = lock.Bytes();
  if (bytes == nullptr) return {};
  // Sized before the workers start, so each writes its own slots and needs no lock.
  ImageDigest digest(static_cast<std::size_t>(ChunkCount(size)));
  std::uint64_t* chunks = digest.data();
  ParallelRows(
      0, ChunkCount(size), kChunk / 3,
      [&](int first, int last) {
        for (int i = first; i < last; ++i) chunks[i] = ChunkDigest(bytes, size, i);
      },
      kChunkPasses);
  return digest;
}

// No image matches only an empty digest; a block that cannot be locked counts as different.
bool ImageMatchesDigest(ImageBlock image, const ImageDigest& digest) {
  const std::uint32_t size = ImageBytes(image);
  if (size == 0) return digest.empty();
  // Also keeps the index into chunks within the digest.
  if (static_cast<std::size_t>(ChunkCount(size)) != digest.size()) return false;
  const MemoryLock lock(image);
  const std::uint8_t* bytes = lock.Bytes();
  if (bytes == nullptr) return false;
  const std::uint64_t* chunks = digest.data();
  std::atomic<bool> differs{false};
  ParallelRows(
      0, ChunkCount(size), kChunk / 3,
      [&](int first, int last) {
        // Relaxed order is enough: a worker that sees the flag late merely hashes another chunk.
        for (int i = first; i < last && !differs.load(std::memory_order_relaxed); ++i)
          if (ChunkDigest(bytes, size, i) != chunks[i]) differs.store(true, std::memory_order_relaxed);
      },
      kChunkPasses);
  return !differs.load();
}

}  // namespace kavora
