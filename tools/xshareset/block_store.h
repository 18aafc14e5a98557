// The store of XSHARESET.EXE: numbered memory blocks within fixed limits
// (XSHARE_MAX_BLOCKS blocks of 1 .. XSHARE_MAX_BLOCK_SIZE bytes, at most
// XSHARE_MAX_STORE_SIZE in all), each with a lock count. Every operation
// answers the status and value of its request (see xshare.h); every failure
// answers 0 and 0 and changes nothing, and no offset or count can reach
// outside a block.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace xshareset {

struct Answer {
  std::int16_t status = 0;
  std::int32_t value = 0;
  bool operator==(const Answer&) const = default;
};

inline constexpr Answer kFailed{};

class BlockStore {
 public:
  // Block number (0: the lowest free one) of size bytes, zero-filled.
  Answer Allocate(std::uint16_t number, std::intptr_t size);
  Answer Free(std::uint16_t number);
  Answer FreeAll();
  Answer Size(std::uint16_t number) const;
  Answer Lock(std::uint16_t number);
  Answer Unlock(std::uint16_t number);
  // count bytes at offset of the block into or out of the caller's buffer,
  // which must hold them all (a shorter one fails).
  Answer Read(std::uint16_t number, std::intptr_t offset, std::intptr_t count, std::span<std::uint8_t> into) const;
  Answer Write(std::uint16_t number, std::intptr_t offset, std::intptr_t count, std::span<const std::uint8_t> from);
  Answer Fill(std::uint16_t number, std::uint8_t byte);
  Answer Handle(std::uint16_t number) const;
  // One of the XSHARE_INFO_* facts.
  Answer Info(std::uint16_t fact) const;
  Answer BlockCount() const;
  Answer LockedCount() const;

  // The bytes of a block; nullptr when there is none.
  const std::vector<std::uint8_t>* Bytes(std::uint16_t number) const;
  // The block takes these bytes and their size, within the limits.
  Answer Replace(std::uint16_t number, std::vector<std::uint8_t> bytes);

 private:
  struct Block {
    std::vector<std::uint8_t> bytes;
    std::uint16_t locks = 0;
  };
  // The block when it exists.
  Block* Find(std::uint16_t number);
  const Block* Find(std::uint16_t number) const;
  // Whether a block of size bytes may replace one of previous bytes.
  bool Fits(std::intptr_t size, std::size_t previous) const;

  std::map<std::uint16_t, Block> blocks_;
  std::size_t bytesUsed_ = 0;
};

}  // namespace xshareset
