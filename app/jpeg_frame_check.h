// A look at a JPEG file before any converter runs: its frame header (SOF)
// says how large the picture is, so that a picture beyond the editor's
// limits is refused before it is decoded into a huge temporary file.
#pragma once

#include <optional>
#include <string>

#include "app/open_failed_box.h"

namespace kavora {

// nullopt when the file is a JPEG whose frame fits 8192 x 2560; otherwise
// why it cannot be opened: the system's reason, not a JPEG (no start
// marker), too large, or damaged (no usable frame header before the first
// scan).
std::optional<OpenFailure> CheckJpegFrame(const std::string& name);

}  // namespace kavora
