/*
 * Carries dropped file names to a window in one global memory block. PostFileDrop picks the
 * target, packs the names and posts the block's handle with WM_DROPFILES; from then on the
 * receiver owns the block, reads it with DragQueryFile or DroppedFileName and ends with
 * DragFinish. The readers unpack the whole list again at each call, so no state is kept between
 * them.
 */
#include "platform/user/file_drop.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel/global_memory.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_styles.h"

namespace win {
namespace {

// The block holds the names one after another, each ended by a zero, and
// one more zero after the last.
std::vector<std::string> NamesOf(HDROP drop) {
  std::vector<std::string> names;
  const DWORD size = GlobalSize(drop);
  const char* bytes = static_cast<const char*>(GlobalLock(drop));
  if (bytes == nullptr) return names;
  // Ends at an empty name or at the end of the block, and strnlen keeps a name without its zero
  // inside the block. For "a", "bc" the position goes 0, 2, 5, where the final zero stops it.
  for (DWORD at = 0; at < size && bytes[at] != '\0';) {
    const DWORD length = static_cast<DWORD>(strnlen(bytes + at, size - at));
    names.emplace_back(bytes + at, length);
    at += length + 1;
  }
  GlobalUnlock(drop);
  return names;
}

HDROP MakeDrop(const std::vector<std::string>& paths) {
  // Starts at 1 for the closing zero: "/a" and "/bc" need 1 + 3 + 4 = 8 bytes.
  DWORD size = 1;
  for (const std::string& path : paths) size += static_cast<DWORD>(path.size()) + 1;
  const HGLOBAL block = GlobalAlloc(GHND, size);
  char* bytes = block != 0 ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (bytes == nullptr) {
    if (block != 0) GlobalFree(block);
    return 0;
  }
  for (const std::string& path : paths) {
    std::memcpy(bytes, path.data(), path.size());
    bytes += path.size() + 1;  // the block is zero-filled
  }
  GlobalUnlock(block);
  return block;
}

HWND DropTarget() {
  HWND target = 0;
  ForEachTopLevelWindow([&](HWND hwnd) {
    const bool accepts = (static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)) & WS_EX_ACCEPTFILES) != 0;
    if (!accepts || !IsWindowVisible(hwnd)) return true;
    // The first visible window that accepts files decides. When it is disabled the search still
    // ends, with no target, so the drop does not go to some other window.
    if (IsWindowEnabled(hwnd)) target = hwnd;
    return false;
  });
  return target;
}

}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  // The other extended style bits are read first and written back unchanged.
  SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(accept ? style | WS_EX_ACCEPTFILES : style & ~WS_EX_ACCEPTFILES));
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
  const std::vector<std::string> names = NamesOf(drop);
  // The count is asked for through the index argument, so this test has to precede the range
  // check.
  if (index == kDragQueryCount) return static_cast<UINT>(names.size());
  if (index >= names.size()) return 0;
  const std::string& name = names[index];
  if (buffer == nullptr) return static_cast<UINT>(name.size());
  // Zero must leave here, since size - 1 below would wrap around to a huge unsigned number.
  if (size == 0) return 0;
  // A name of 10 bytes in a buffer of 5 gives 4 bytes and the ending zero, and the answer is 4.
  const std::size_t copied = std::min<std::size_t>(name.size(), size - 1);
  std::memcpy(buffer, name.data(), copied);
  buffer[copied] = '\0';
  return static_cast<UINT>(copied);
}

void DragFinish(HDROP drop) {
  if (drop != 0) GlobalFree(drop);
}

std::string DroppedFileName(HDROP drop, UINT index) {
  const std::vector<std::string> names = NamesOf(drop);
  return index < names.size() ? names[index] : std::string();
}

HWND PostFileDrop(const std::vector<std::string>& paths) {
  if (paths.empty()) return 0;
  const HWND target = DropTarget();
  if (target == 0) return 0;
  const HDROP drop = MakeDrop(paths);
  if (drop == 0) return 0;
  if (!PostMessage(target, WM_DROPFILES, drop, 0)) {
    // No receiver will ever see the block after a failed post, so it is freed here.
    DragFinish(drop);
    return 0;
  }
  return target;
}

}  // namespace win
