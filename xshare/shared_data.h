// The library's data, kept once for every program of the session: the
// registered server window and the last status and value the server
// deposited. It lives in the session's shared object "xshare" (zero when
// the session starts); in a program without a session it is the
// program's own.
#pragma once

#include <cstdint>

namespace xshare {

struct SharedData {
  std::uint16_t serverWindow;  // 0: no server registered
  std::int16_t status;         // from the last XSHARE_GSTS_SET
  std::int32_t value;          // from the last XSHARE_GSTS_SET
};

std::uint16_t ServerWindow();
void SetServerWindow(std::uint16_t window);
std::int16_t Status();
std::int32_t Value();
void SetAnswer(std::int16_t status, std::int32_t value);

}  // namespace xshare
