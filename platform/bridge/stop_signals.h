// SIGTERM and SIGINT as an ordinary event of the loop: the handler only
// writes a byte to a pipe, which the session host watches and answers by
// ending the message loop, so the program leaves through its normal exit
// (windows destroyed, the socket removed).
#pragma once

namespace win::bridge {

// Installs the handlers (once); the read end of the pipe, -1 on failure.
int StopSignalDescriptor();
// Empties the pipe; true when a signal had arrived.
bool TakeStopSignal();

}  // namespace win::bridge
