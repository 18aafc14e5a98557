// Releases the keys and mouse buttons the session still holds down, for a
// native window that lost the keyboard: their releases would never come
// (Alt of Alt+Tab stuck).
#pragma once

namespace win {

class Session;

void ReleaseHeldInput(Session& session);

}  // namespace win
