// The file chooser of the commands that read or write an image file: the
// platform's file dialog with the filters of a BMP or a JPEG file.
#pragma once

#include <string>

#include "platform/kernel/types.h"

namespace kavora {

// File chooser kinds.
inline constexpr int kChooseBmp = 1;
inline constexpr int kChooseJpeg = 2;

// The file dialog (also for saving) with the kind's filters and the title;
// name holds the initial name and receives the chosen full path. 1 when a
// name was chosen, 0 when the dialog was cancelled.
int ChooseFile(int kind, win::HWND owner, const char* title, std::string& name);

}  // namespace kavora
