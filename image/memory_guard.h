// The memory guard: the only way the program obtains, locks, unlocks and
// releases global memory. Failures are told to the user in Japanese message
// boxes; allocations and releases are traced in the debug log.
#pragma once

#include <cstdint>

#include "platform/kernel/translation.h"
#include "platform/kernel/types.h"

namespace kavora {

// Caption of every message box the guard shows.
inline constexpr const char* kMemoryCaption = win::N_("画像処理メモリー");

// A movable, discardable, zero-filled block of size bytes, or 0.
win::HGLOBAL GmemGet(std::uint32_t size);
// Address of the block's first byte, or null after a retry and a message.
void* GmemLock(win::HGLOBAL handle);
// 1 when the block was unlocked once, 0 (with a message) otherwise.
int GmemUnlock(win::HGLOBAL handle);
// 1 after releasing (handle 0 releases nothing), 0 for a discarded block.
int GmemFree(win::HGLOBAL handle);

}  // namespace kavora
