// The session's clipboard for text, shared by the edit controls (copy, cut
// and paste inside the session). The text is kept by a hidden window of
// the session, so every session starts with an empty clipboard and its
// text goes with it.
#pragma once

#include <string>
#include <string_view>

namespace win {

void SetClipboardText(std::string_view text);
std::string GetClipboardText();

}  // namespace win
