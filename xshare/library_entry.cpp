// The library's exit entry and the server's answer. Loading needs no
// set-up: the shared data starts at 0 with the session.
#include "xshare/shared_data.h"
#include "xshare/xshare.h"

int16_t WEP(int16_t /*exitCode*/) { return 1; }

int16_t XSHARE_GSTS_SET(int16_t status, XSHARE_LONG value) {
  xshare::SetAnswer(status, static_cast<std::int32_t>(value));
  return 1;
}
