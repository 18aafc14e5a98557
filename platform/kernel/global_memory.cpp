#include "platform/kernel/global_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace win {
namespace {

// Handles are even numbers from this base, as the trace lines of a real
// session look; they cycle through the 16-bit range, skipping live ones.
constexpr HGLOBAL kFirstHandle = 0x02AE;
constexpr std::size_t kDefaultBudget = std::size_t{2} << 30;

GlobalHeap*& CurrentSlot() {
  static GlobalHeap process;
  static GlobalHeap* current = &process;
  return current;
}

// Pattern written over a block's old place when it moves, so stale reads
// show up as obviously wrong pixels.
constexpr int kMovedPattern = 0xDD;

// Asks for the pages of a large block to come as huge pages where the
// system offers them on request: a whole image read from a file or copied
// then costs a few page faults instead of one per 4 KiB. Only advice; the
// block is the same either way.
void AdviseHugePages(void* bytes, std::size_t size) {
  constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
  constexpr std::uintptr_t kPage = 4096;
  if (size < kLargeBlock) return;
  auto first = (reinterpret_cast<std::uintptr_t>(bytes) + kPage - 1) & ~(kPage - 1);
  auto last = (reinterpret_cast<std::uintptr_t>(bytes) + size) & ~(kPage - 1);
  static_cast<void>(::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE));
}

}  // namespace

GlobalHeap::GlobalHeap() : nextHandle_(kFirstHandle), budget_(kDefaultBudget) {}
GlobalHeap::~GlobalHeap() = default;

GlobalHeap::Block* GlobalHeap::Find(HGLOBAL handle) {
  auto it = blocks_.find(handle);
  return it == blocks_.end() ? nullptr : &it->second;
}

const GlobalHeap::Block* GlobalHeap::Find(HGLOBAL handle) const {
  auto it = blocks_.find(handle);
  return it == blocks_.end() ? nullptr : &it->second;
}

HGLOBAL GlobalHeap::NextFreeHandle() {
  for (int tries = 0; tries < 0x8000; ++tries) {
    HGLOBAL h = nextHandle_;
    nextHandle_ = static_cast<HGLOBAL>(nextHandle_ + 2);
    if (nextHandle_ < 2) nextHandle_ = 2;
    if (h != 0 && !blocks_.contains(h)) return h;
  }
  return 0;
}

HGLOBAL GlobalHeap::Alloc(UINT /*flags*/, DWORD size) {
  ++allocations_;
  if (failAt_ != 0 && (allocations_ == failAt_ || (failOnward_ && allocations_ > failAt_))) return 0;
  if (size > budget_ || inUse_ > budget_ - size) return 0;
  HGLOBAL handle = NextFreeHandle();
  if (handle == 0) return 0;
  // Every block is zero-filled whatever the flags say; calloc gives large
  // blocks as fresh zero pages without touching them.
  void* bytes = std::calloc(std::max<DWORD>(size, 1), 1);
  if (bytes == nullptr) return 0;
  AdviseHugePages(bytes, size);
  Block block;
  block.bytes = {static_cast<BYTE*>(bytes), std::free};
  block.size = size;
  blocks_.emplace(handle, std::move(block));
  inUse_ += size;
  return handle;
}

void* GlobalHeap::Lock(HGLOBAL handle) {
  Block* block = Find(handle);
  if (block == nullptr) return nullptr;
  ++block->lockCount;
  block->lockedSinceMove = true;
  return block->bytes.get();
}

BOOL GlobalHeap::Unlock(HGLOBAL handle) {
  Block* block = Find(handle);
  if (block == nullptr || block->lockCount == 0) return FALSE;
  --block->lockCount;
  return block->lockCount != 0 ? TRUE : FALSE;
}

UINT GlobalHeap::Flags(HGLOBAL handle) const {
  const Block* block = Find(handle);
  if (block == nullptr) return GMEM_INVALID_HANDLE;
  return std::min<UINT>(block->lockCount, GMEM_LOCKCOUNT);
}

HGLOBAL GlobalHeap::Free(HGLOBAL handle) {
  auto it = blocks_.find(handle);
  if (it == blocks_.end()) return handle;
  inUse_ -= it->second.size;
  blocks_.erase(it);
  return 0;
}

DWORD GlobalHeap::Size(HGLOBAL handle) const {
  const Block* block = Find(handle);
  return block == nullptr ? 0 : block->size;
}

DWORD GlobalHeap::Compact(DWORD /*minFree*/) const {
  std::size_t free = budget_ > inUse_ ? budget_ - inUse_ : 0;
  return static_cast<DWORD>(std::min<std::size_t>(free, std::numeric_limits<DWORD>::max()));
}

void GlobalHeap::MoveUnlockedBlocks() {
  if (!moving_) return;
  for (auto& [handle, block] : blocks_) {
    if (block.lockCount != 0 || !block.lockedSinceMove) continue;
    std::size_t n = std::max<DWORD>(block.size, 1);
    void* fresh = std::malloc(n);
    if (fresh == nullptr) continue;
    std::memcpy(fresh, block.bytes.get(), n);
    std::memset(block.bytes.get(), kMovedPattern, n);
    block.bytes = {static_cast<BYTE*>(fresh), std::free};
    block.lockedSinceMove = false;
  }
}

GlobalHeap& CurrentGlobalHeap() { return *CurrentSlot(); }

ScopedGlobalHeap::ScopedGlobalHeap() : previous_(CurrentSlot()) { CurrentSlot() = &heap_; }
ScopedGlobalHeap::~ScopedGlobalHeap() { CurrentSlot() = previous_; }

HGLOBAL GlobalAlloc(UINT flags, DWORD size) { return CurrentGlobalHeap().Alloc(flags, size); }
void* GlobalLock(HGLOBAL handle) { return CurrentGlobalHeap().Lock(handle); }
BOOL GlobalUnlock(HGLOBAL handle) { return CurrentGlobalHeap().Unlock(handle); }
UINT GlobalFlags(HGLOBAL handle) { return CurrentGlobalHeap().Flags(handle); }
HGLOBAL GlobalFree(HGLOBAL handle) { return CurrentGlobalHeap().Free(handle); }
DWORD GlobalSize(HGLOBAL handle) { return CurrentGlobalHeap().Size(handle); }
DWORD GlobalCompact(DWORD minFree) { return CurrentGlobalHeap().Compact(minFree); }

}  // namespace win
