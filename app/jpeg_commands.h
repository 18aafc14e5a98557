// The JPEG commands of the main window, reached by WM_COMMAND only: load
// (16), save (17) and the reload of a JPEG document (13 with FileKind 2).
// They go through the outside converters (conversion_watch.h). Each
// returns 1 when it ran to its end or the dialog was cancelled, 0 when it
// gave up.
#pragma once

#include <cstddef>

#include "platform/kernel/translation.h"

namespace kavora {

// The JPEG file name holds at most this many bytes (counted as the code
// page does); a longer chosen name is refused with a message box.
inline constexpr std::size_t kJpegNameBytes = 79;
inline constexpr const char* kNameTooLongCaption = win::N_("ファイル名");
inline constexpr const char* kNameTooLongText = win::N_("ファイル名が長すぎます（79バイトまで）");

int JpegLoadCommand();    // 16
int JpegSaveCommand();    // 17
int JpegReloadCommand();  // 13 after a JPEG load or save

}  // namespace kavora
