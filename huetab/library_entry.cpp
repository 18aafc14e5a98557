// The library's exit entry, and its start-up: the curves are constant data
// and the registered window starts at 0; loading only adds the forwarder's
// message to the session's table of what crosses between programs (the
// two words of wParam 40 travel as a copy, every other lParam as the
// number it is).
#include <cstdint>

#include "huetab/huetab.h"
#include "platform/session/message_data.h"

namespace {

[[gnu::constructor]] void RegisterForwardMessage() {
  using win::bridge::MessageData;
  win::bridge::RegisterCrossingMessage(HUETAB_FORWARD_MESSAGE, MessageData::Value);
  win::bridge::RegisterCrossingMessage(HUETAB_FORWARD_MESSAGE, HUETAB_FORWARD_WORD_PAIR, MessageData::WordPair);
}

}  // namespace

std::int16_t WEP(std::int16_t /*exitCode*/) { return 1; }
