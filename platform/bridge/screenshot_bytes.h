// The session's screen as PNG bytes, for a peer that asked for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win {

class Session;

namespace bridge {

// Written to scratchPath (a file of the private session folder) and read
// back; nullopt when either fails. The file is gone afterwards.
std::optional<std::vector<std::uint8_t>> ScreenshotBytes(Session& session, const std::string& scratchPath);

}  // namespace bridge
}  // namespace win
