/*
 * Keeps numbered byte blocks in a map and answers requests on them with a status and a value.
 * Operations on an existing block look it up through Find and fail when it is absent. bytesUsed_
 * is the running total of all block sizes: Allocate, Free, FreeAll and Replace must change it in
 * step with the map, because Fits judges new sizes against it. Read and Write check both the block
 * and the caller's buffer with Inside before they copy.
 */
#include "tools/xshareset/block_store.h"

#include <algorithm>
#include <cstring>

#include "xshare/xshare.h"

namespace xshareset {
namespace {

constexpr std::uint16_t kMaxBlocks = XSHARE_MAX_BLOCKS;
constexpr std::intptr_t kMaxBlockSize = XSHARE_MAX_BLOCK_SIZE;
constexpr std::size_t kMaxStoreSize = XSHARE_MAX_STORE_SIZE;

// Status 1 marks success even when the value is 0, as for the block count of an empty store;
// kFailed has status 0.
Answer Done(std::intptr_t value) { return {1, static_cast<std::int32_t>(value)}; }

// Whether offset and count lie wholly inside size bytes (no sum that could
// overflow is formed).
bool Inside(std::intptr_t offset, std::intptr_t count, std::size_t size) {
  const auto end = static_cast<std::intptr_t>(size);
  // offset <= end is tested before end - offset is formed, so the difference cannot be negative.
  // In 10 bytes, offset 8 with count 2 passes, count 3 fails, and offset 10 with count 0 passes.
  return offset >= 0 && count >= 0 && offset <= end && count <= end - offset;
}

}  // namespace

BlockStore::Block* BlockStore::Find(std::uint16_t number) {
  auto found = blocks_.find(number);
  return found == blocks_.end() ? nullptr : &found->second;
}

const BlockStore::Block* BlockStore::Find(std::uint16_t number) const {
  auto found = blocks_.find(number);
  return found == blocks_.end() ? nullptr : &found->second;
}

bool BlockStore::Fits(std::intptr_t size, std::size_t previous) const {
  // previous is already part of bytesUsed_, so the subtraction cannot wrap: with 300 bytes used,
  // replacing 100 by 150 tests a total of 350.
  return size >= 1 && size <= kMaxBlockSize && bytesUsed_ - previous + static_cast<std::size_t>(size) <= kMaxStoreSize;
}

Answer BlockStore::Allocate(std::uint16_t number, std::intptr_t size) {
  if (number == 0) {
    // Stops at the first gap: with blocks 1, 2 and 4 present it picks 3. When all are taken,
    // number stays 0 and the range test below fails.
    for (std::uint16_t n = 1; n <= kMaxBlocks && number == 0; ++n) {
      if (Find(n) == nullptr) number = n;
    }
  }
  if (number < 1 || number > kMaxBlocks || Find(number) != nullptr || !Fits(size, 0)) return kFailed;
  blocks_[number].bytes.assign(static_cast<std::size_t>(size), 0);
  bytesUsed_ += static_cast<std::size_t>(size);
  // On success the status is the block's number, which tells the caller what number 0 turned into.
  return {static_cast<std::int16_t>(number), static_cast<std::int32_t>(size)};
}

Answer BlockStore::Free(std::uint16_t number) {
  const Block* block = Find(number);
  if (block == nullptr) return kFailed;
  // Read before the erase, which destroys the block that the pointer refers to.
  const std::size_t size = block->bytes.size();
  bytesUsed_ -= size;
  blocks_.erase(number);
  return Done(static_cast<std::intptr_t>(size));
}

Answer BlockStore::FreeAll() {
  const std::size_t count = blocks_.size();
  blocks_.clear();
  bytesUsed_ = 0;
  return Done(static_cast<std::intptr_t>(count));
}

Answer BlockStore::Size(std::uint16_t number) const {
  const Block* block = Find(number);
  return block == nullptr ? kFailed : Done(static_cast<std::intptr_t>(block->bytes.size()));
}

Answer BlockStore::Lock(std::uint16_t number) {
  Block* block = Find(number);
  // One more lock at 0xFFFF would wrap the count to 0, so it fails. The second lock of block 3
  // answers 3 * 65536 + 2 = 196610.
  if (block == nullptr || block->locks == 0xFFFF) return kFailed;
  ++block->locks;
  // The token: the block's number in the high word, the count in the low.
  return Done(static_cast<std::intptr_t>(number) << 16 | block->locks);
}

Answer BlockStore::Unlock(std::uint16_t number) {
  Block* block = Find(number);
  if (block == nullptr || block->locks == 0) return kFailed;
  --block->locks;
  return Done(block->locks);
}

Answer BlockStore::Read(std::uint16_t number, std::intptr_t offset, std::intptr_t count,
                        std::span<std::uint8_t> into) const {
  const Block* block = Find(number);
  // A span without data fails even for a count of 0.
  if (block == nullptr || into.data() == nullptr || !Inside(offset, count, block->bytes.size()) ||
      !Inside(0, count, into.size())) {
    return kFailed;
  }
  std::memcpy(into.data(), block->bytes.data() + offset, static_cast<std::size_t>(count));
  return Done(count);
}

Answer BlockStore::Write(std::uint16_t number, std::intptr_t offset, std::intptr_t count,
                         std::span<const std::uint8_t> from) {
  Block* block = Find(number);
  if (block == nullptr || from.data() == nullptr || !Inside(offset, count, block->bytes.size()) ||
      !Inside(0, count, from.size())) {
    return kFailed;
  }
  std::memcpy(block->bytes.data() + offset, from.data(), static_cast<std::size_t>(count));
  return Done(count);
}

Answer BlockStore::Fill(std::uint16_t number, std::uint8_t byte) {
  Block* block = Find(number);
  if (block == nullptr) return kFailed;
  std::fill(block->bytes.begin(), block->bytes.end(), byte);
  return Done(static_cast<std::intptr_t>(block->bytes.size()));
}

Answer BlockStore::Handle(std::uint16_t number) const {
  const Block* block = Find(number);
  if (block == nullptr) return kFailed;
  return {static_cast<std::int16_t>(number), static_cast<std::int32_t>(block->bytes.size())};
}

Answer BlockStore::Info(std::uint16_t fact) const {
  switch (fact) {
    case XSHARE_INFO_BLOCKS: return Done(static_cast<std::intptr_t>(blocks_.size()));
    case XSHARE_INFO_BYTES: return Done(static_cast<std::intptr_t>(bytesUsed_));
    case XSHARE_INFO_BLOCK_LIMIT: return Done(kMaxBlocks);
    case XSHARE_INFO_SIZE_LIMIT: return Done(kMaxBlockSize);
    case XSHARE_INFO_STORE_LIMIT: return Done(static_cast<std::intptr_t>(kMaxStoreSize));
    default: return kFailed;
  }
}

Answer BlockStore::BlockCount() const { return Done(static_cast<std::intptr_t>(blocks_.size())); }

Answer BlockStore::LockedCount() const {
  // Counts blocks, not locks: a block locked three times adds one.
  return Done(std::count_if(blocks_.begin(), blocks_.end(), [](const auto& entry) { return entry.second.locks > 0; }));
}

const std::vector<std::uint8_t>* BlockStore::Bytes(std::uint16_t number) const {
  const Block* block = Find(number);
  return block == nullptr ? nullptr : &block->bytes;
}

Answer BlockStore::Replace(std::uint16_t number, std::vector<std::uint8_t> bytes) {
  Block* block = Find(number);
  const auto size = static_cast<std::intptr_t>(bytes.size());
  if (block == nullptr || !Fits(size, block->bytes.size())) return kFailed;
  // Both sizes are needed here, before the move below discards the old bytes and takes over the
  // new ones. The lock count is kept.
  bytesUsed_ = bytesUsed_ - block->bytes.size() + bytes.size();
  block->bytes = std::move(bytes);
  return Done(size);
}

}  // namespace xshareset
