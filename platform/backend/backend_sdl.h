// The SDL2 backend: one native window showing the virtual screen, scaled by
// an integer factor (--scale, or from the display's density); native mouse,
// keyboard and committed text input (including an input method's) become
// the session's injected input; files dropped onto the window are posted
// to the window that accepts them (file_drop.h); time is real. Closing the
// native window asks the program to quit; when it loses the keyboard, keys
// and buttons still held are released. An idle hook (an input script
// player) runs whenever the loop would wait.
#pragma once

#include <memory>
#include <string>

#include "platform/user/backend.h"

namespace win {

class Session;

// nullptr (and a reason in error) when SDL cannot open a window.
std::unique_ptr<Backend> MakeSdlBackend(Session& session, std::string& error);

// The same for the session's own window: SDL starts here (nullptr and the
// reason in errorSlot without a display), and with the software renderer
// the window then opens on a thread while the program goes on starting
// (threaded_start.h); what fails there goes to errorSlot too, which
// outlives the backend, and ends the session's loop.
std::unique_ptr<Backend> StartSdlBackend(Session& session, std::string& errorSlot);

}  // namespace win
