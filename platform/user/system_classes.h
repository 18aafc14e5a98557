// The window classes the window system itself uses (menu drop-downs,
// message boxes), registered when a session starts.
#pragma once

namespace win {

class Session;

void RegisterSystemClasses(Session& session);

}  // namespace win
