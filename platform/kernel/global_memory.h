// Global memory: movable, zero-filled blocks named by 16-bit handles, with
// lock counts. Addresses are valid only while a block is locked; in moving
// mode every unlocked block really moves whenever the message loop asks,
// so a pointer kept across messages is caught at once.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/kernel/types.h"

namespace win {

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GMEM_DISCARDED = 0x4000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;

// One heap of blocks. The process has a current heap; tests install a fresh
// one with ScopedGlobalHeap.
class GlobalHeap {
 public:
  GlobalHeap();
  ~GlobalHeap();
  GlobalHeap(const GlobalHeap&) = delete;
  GlobalHeap& operator=(const GlobalHeap&) = delete;

  HGLOBAL Alloc(UINT flags, DWORD size);
  void* Lock(HGLOBAL handle);
  BOOL Unlock(HGLOBAL handle);
  UINT Flags(HGLOBAL handle) const;
  HGLOBAL Free(HGLOBAL handle);
  DWORD Size(HGLOBAL handle) const;
  DWORD Compact(DWORD minFree) const;

  // Allocation budget in bytes over all live blocks (tests lower it to make
  // an allocation fail).
  void SetBudget(std::size_t bytes) { budget_ = bytes; }
  std::size_t BytesInUse() const { return inUse_; }
  std::size_t BlockCount() const { return blocks_.size(); }
  // Allocation requests since the heap was made, the refused ones too.
  std::size_t AllocationCount() const { return allocations_; }
  // Makes request number n (counted as AllocationCount counts) fail, and
  // with onward every later one too; n = 0 ends the failures.
  void FailAllocation(std::size_t n, bool onward) {
    failAt_ = n;
    failOnward_ = onward;
  }

  void SetMovingMode(bool on) { moving_ = on; }
  bool MovingMode() const { return moving_; }
  // Moves every unlocked block to a new address (moving mode only). Only
  // blocks locked since their last move are copied: an address taken
  // before that move already points at the poisoned, freed old place, so
  // moving an untouched block again would catch nothing more.
  void MoveUnlockedBlocks();

 private:
  struct Block {
    std::unique_ptr<BYTE, void (*)(void*)> bytes{nullptr, nullptr};
    DWORD size = 0;
    UINT lockCount = 0;
    bool lockedSinceMove = false;  // its address was handed out since it last moved
  };
  Block* Find(HGLOBAL handle);
  const Block* Find(HGLOBAL handle) const;
  HGLOBAL NextFreeHandle();

  std::unordered_map<HGLOBAL, Block> blocks_;
  HGLOBAL nextHandle_;
  std::size_t inUse_ = 0;
  std::size_t budget_;
  std::size_t allocations_ = 0;
  std::size_t failAt_ = 0;
  bool failOnward_ = false;
  bool moving_ = false;
};

GlobalHeap& CurrentGlobalHeap();

// Installs a fresh heap as the current one for its lifetime.
class ScopedGlobalHeap {
 public:
  ScopedGlobalHeap();
  ~ScopedGlobalHeap();
  GlobalHeap& heap() { return heap_; }

 private:
  GlobalHeap heap_;
  GlobalHeap* previous_;
};

HGLOBAL GlobalAlloc(UINT flags, DWORD size);
void* GlobalLock(HGLOBAL handle);
BOOL GlobalUnlock(HGLOBAL handle);
UINT GlobalFlags(HGLOBAL handle);
HGLOBAL GlobalFree(HGLOBAL handle);
DWORD GlobalSize(HGLOBAL handle);
DWORD GlobalCompact(DWORD minFree);

}  // namespace win
