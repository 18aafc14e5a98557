// Putting stored pixels back into the current image: undo, paste and tile
// paste of a BMP file into the selection, and the drop of a floating
// region at the end of a region drag.
#pragma once

#include "platform/kernel/translation.h"

namespace kavora {

inline constexpr const char* kPasteTitle = win::N_("貼付画像ファイル名");
inline constexpr const char* kTilePasteTitle = win::N_("タイル貼付画像ファイル名");

// Command 21: the undo image over the current image, the saved selection back.
int UndoCommand();
// Commands 28 (tile 0) and 29 (tile 1).
int PasteCommand(int tile);
// Pastes the floating region at the selection's place and frees it.
int DropFloatingRegion();

}  // namespace kavora
