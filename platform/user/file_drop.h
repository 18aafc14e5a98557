// Files dropped onto the program from outside (the native window's drag
// and drop): a top-level window that accepts files (DragAcceptFiles) is
// posted WM_DROPFILES with an HDROP, a global memory block holding the
// names, which the window reads with DragQueryFile and releases with
// DragFinish. The drop goes to the topmost visible, enabled top-level
// window that accepts files; with none (a modal dialog has disabled it)
// the drop is refused and nothing is posted.
#pragma once

#include <string>
#include <vector>

#include "platform/kernel/types.h"

namespace win {

using HDROP = HANDLE;

// DragQueryFile's index that asks for the number of files.
constexpr UINT kDragQueryCount = 0xFFFFFFFF;

// Lets hwnd take dropped files (WS_EX_ACCEPTFILES), or stops it.
void DragAcceptFiles(HWND hwnd, BOOL accept);
// With kDragQueryCount: the number of files. Otherwise the length in bytes
// of name number index (0 when there is none); with a buffer, copies as
// much of it as fits with a terminating zero and returns the bytes copied.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
// Releases the drop's block.
void DragFinish(HDROP drop);
// The whole name number index of the drop ("" when there is none).
std::string DroppedFileName(HDROP drop, UINT index);

// Posts the drop of these files (absolute paths) to the window that takes
// it; the window that got it, or 0 when none took it.
HWND PostFileDrop(const std::vector<std::string>& paths);

}  // namespace win
