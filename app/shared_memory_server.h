// The outside shared-memory server: found by its window class, started by
// program name when it is not running, asked to close at exit. It joins
// the session the editor serves to other programs; an editor that serves
// none (headless without --serve) starts no server, which could not reach
// it.
#pragma once

namespace kavora {

inline constexpr const char* kServerWindowClass = "XShareClass";
inline constexpr const char* kServerProgram = "XSHARESET.EXE";

// Starts the server unless a window of its class exists or the session
// serves no other programs; the outcome of the start is not looked at.
void EnsureSharedMemoryServer();
// Sends WM_DESTROY (0, 0) to the server's window when there is one.
void CloseSharedMemoryServer();

}  // namespace kavora
