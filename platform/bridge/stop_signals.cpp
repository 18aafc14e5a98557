/*
 * Carries stop signals from a handler to the event loop through a non-blocking pipe shared by the
 * functions here; ends of -1 mean that no pipe is set up.
 */
#include "platform/bridge/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace win::bridge {
namespace {

int pipeEnds[2] = {-1, -1};

void OnStopSignal(int) {
  const char byte = 1;
  // The result can be ignored when the pipe is full: the bytes already in it report the signal.
  [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
}

}  // namespace

int StopSignalDescriptor() {
  if (pipeEnds[0] >= 0) return pipeEnds[0];
  if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGTERM, &action, nullptr) != 0 || sigaction(SIGINT, &action, nullptr) != 0) {
    // Without the handlers the signals end the program as usual.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    for (int& end : pipeEnds) {
      ::close(end);
      // Back to -1, so a later call tries the setup again.
      end = -1;
    }
    return -1;
  }
  return pipeEnds[0];
}

bool TakeStopSignal() {
  if (pipeEnds[0] < 0) return false;
  // Several signals since the last call count as one.
  bool any = false;
  char buffer[64];
  while (::read(pipeEnds[0], buffer, sizeof buffer) > 0) any = true;
  return any;
}

}  // namespace win::bridge
