// The round trip of one cross-process SendMessage: a host session serves a
// window whose procedure answers at once; a joined process sends it a
// message N times (default 10 000) and prints the median and the tail.
//   round_trip [N]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/assembly/assembled_session.h"
#include "platform/session/messages.h"
#include "platform/session/session_directory.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_styles.h"

namespace {

constexpr win::UINT kEchoMessage = win::WM_USER + 130;
constexpr const char* kSession = "round-trip";

// The reply depends on the request, so the sender can tell a real answer from the 0 that
// DefWindowProc gives for an unknown message: 41 in lParam comes back as 42.
win::LRESULT EchoProcedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == kEchoMessage) return lParam + 1;
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

// Runs in the forked child and stays in the message loop until the parent ends the process.
int RunHost() {
  win::SessionOptions options;
  options.role = win::SessionRole::Host;
  options.sessionName = kSession;
  options.realTimeClock = true;
  win::AssembledSession session(options);
  if (session.Link() == nullptr) return 1;
  win::WNDCLASS cls;
  cls.lpfnWndProc = EchoProcedure;
  cls.lpszClassName = "BenchEcho";
  win::RegisterClass(&cls);
  // The window has no size and is never shown; it exists only to receive messages.
  win::CreateWindowEx(0, "BenchEcho", "echo", win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  win::MSG msg;
  while (win::GetMessage(&msg, 0, 0, 0)) win::DispatchMessage(&msg);
  return 0;
}

double Microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  char folder[] = "/tmp/kavora-round-trip-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  // Set before the fork so that host and client both inherit it and look for the session in the
  // same fresh folder.
  setenv("XDG_RUNTIME_DIR", folder, 1);
  const pid_t host = fork();
  // _exit skips the exit handlers and stdio buffers that the child copied from its parent.
  if (host == 0) _exit(RunHost());
  const std::string socket = std::string(folder) + "/kavora/" + kSession + ".sock";
  while (!win::bridge::SocketAnswers(socket)) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  int code = 0;
  {
    // The inner scope closes the joined session before the host is killed below.
    win::SessionOptions options;
    options.role = win::SessionRole::Join;
    options.sessionName = kSession;
    win::AssembledSession session(options);
    win::HWND echo = 0;
    // The host's socket can answer before its window has been created, so the lookup is repeated
    // until it succeeds or there is no link.
    while (session.Link() != nullptr && (echo = win::FindWindow("BenchEcho", nullptr)) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // These sends are not timed; they keep first-use costs out of the figures.
    for (int i = 0; i < 1000; ++i) win::SendMessage(echo, kEchoMessage, 41, i);
    std::vector<double> times;
    // Space is taken up front so that the vector does not reallocate between timed sends.
    times.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const win::LRESULT result = win::SendMessage(echo, kEchoMessage, 41, i);
      times.push_back(Microseconds(std::chrono::steady_clock::now() - start));
      if (result != i + 1) code = 1;
    }
    std::sort(times.begin(), times.end());
    // Needs sorted times and at least one entry, which the minimum count of 1 ensures. The index
    // is cut to a whole number: for 10000 sends the median is entry 4999 and p99 is entry 9899.
    const auto at = [&](double q) {
      return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))];
    };
    std::printf("cross-process SendMessage round trip over %d sends: median %.1f us, p90 %.1f us, p99 %.1f us%s\n",
                count, at(0.5), at(0.9), at(0.99), code != 0 ? " (WRONG RESULTS)" : "");
  }
  // The host's loop does not end by itself. It is stopped and reaped first, so the folder is
  // removed only once no process is using it.
  kill(host, SIGTERM);
  waitpid(host, nullptr, 0);
  std::filesystem::remove_all(folder);
  return code;
}
