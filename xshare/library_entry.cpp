// The library's exit entry, the server's answer, and the start-up: the
// shared data starts at 0 with the session; loading only adds the request
// messages to the session's table of what crosses between programs (the
// bytes of a read come back, those of a write go, the file names go as
// text; every other lParam crosses as the number it is).
#include "platform/session/message_data.h"
#include "xshare/shared_data.h"
#include "xshare/xshare.h"

namespace {

[[gnu::constructor]] void RegisterRequestMessages() {
  using win::bridge::MessageData;
  for (win::UINT message = XSHARE_MSG_INIT; message <= XSHARE_MSG_PUTFILE; ++message) {
    MessageData data = MessageData::Value;
    if (message == XSHARE_MSG_READ) data = MessageData::ReturnedBuffer;
    if (message == XSHARE_MSG_WRITE) data = MessageData::Buffer;
    if (message == XSHARE_MSG_GETFILE || message == XSHARE_MSG_PUTFILE) data = MessageData::OptionalText;
    win::bridge::RegisterCrossingMessage(message, data);
  }
}

}  // namespace

int16_t WEP(int16_t /*exitCode*/) { return 1; }

int16_t XSHARE_GSTS_SET(int16_t status, XSHARE_LONG value) {
  xshare::SetAnswer(status, static_cast<std::int32_t>(value));
  return 1;
}
