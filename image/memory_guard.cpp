/*
 * Wraps the global memory calls so that a failed allocation, lock or unlock ends in a message box
 * and a null or 0 result. Blocks are movable, so an address holds only between a lock and its
 * matching unlock; locks nest by count, and the state checks read the block's flags afresh each
 * time.
 */
#include "image/memory_guard.h"

#include <algorithm>
#include <limits>

#include "debuglog/debug_log.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/translation.h"

namespace kavora {
namespace {

// Takes the untranslated text, marked with N_ by the callers; translation happens here, when the
// box is shown.
void ShowMemoryMessage(const char* text) { win::MessageBox(0, win::Tr(text), win::Tr(kMemoryCaption), win::MB_OK); }

bool IsDiscarded(win::UINT flags) { return (flags & win::GMEM_DISCARDED) != 0; }
win::UINT LockCount(win::UINT flags) { return flags & win::GMEM_LOCKCOUNT; }

}  // namespace

win::HGLOBAL GmemGet(std::uint32_t size) {
  win::HGLOBAL handle = win::GlobalAlloc(win::GMEM_MOVEABLE | win::GMEM_DISCARDABLE | win::GMEM_ZEROINIT, size);
  if (handle == 0) {
    ShowMemoryMessage(win::N_("メモリーが確保できません"));
    return 0;
  }
  LogHex("GmemGet Handle", handle);
  return handle;
}

void* GmemLock(win::HGLOBAL handle) {
  if (void* address = win::GlobalLock(handle)) return address;
  // The retry first drops one lock if the block still counts any; at count zero there is nothing
  // to undo.
  if (LockCount(win::GlobalFlags(handle)) != 0) win::GlobalUnlock(handle);
  if (void* address = win::GlobalLock(handle)) return address;
  LogHex("GlobalLock Error", handle);
  ShowMemoryMessage(win::N_("メモリーがロックできません"));
  return nullptr;
}

int GmemUnlock(win::HGLOBAL handle) {
  // Flags are read before unlocking, so a count of 2 drops to 1 and still returns 1.
  win::UINT flags = win::GlobalFlags(handle);
  if (IsDiscarded(flags)) {
    ShowMemoryMessage(win::N_("メモリーは廃棄されています"));
    return 0;
  }
  if (LockCount(flags) == 0) {
    ShowMemoryMessage(win::N_("メモリーがアンロックできません"));
    return 0;
  }
  win::GlobalUnlock(handle);
  return 1;
}

int GmemFree(win::HGLOBAL handle) {
  if (handle != 0) {
    if (IsDiscarded(win::GlobalFlags(handle))) {
      ShowMemoryMessage(win::N_("メモリーは廃棄されています"));
      return 0;
    }
    LogHex("GmemFree Handle", handle);
    win::GlobalFree(handle);
  }
  // The log writes a signed value; a free size beyond its range shows as the
  // largest it can hold.
  win::DWORD largest = win::GlobalCompact(0);
  // Unclamped, 3,000,000,000 free bytes would be logged as -1,294,967,296 instead of
  // 2,147,483,647.
  LogDecimal("Global Mem Free",
             static_cast<std::int32_t>(std::min<win::DWORD>(largest, std::numeric_limits<std::int32_t>::max())));
  return 1;
}

}  // namespace kavora
