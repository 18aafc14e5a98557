// A stand-in server for the two-process tests of XSHARE and HUETAB: joins
// the session named first on the command line, owns one hidden window of
// class "XShareRecorder", registers it with HUETAB's M_CFUNCINIT (then
// titles it "recording"), and writes each message it receives as one line to the file named second:
//   MESSAGE WPARAM LPARAM          a plain value
//   MESSAGE WPARAM words W2 W3     wParam 40 of WM_USER+130
//   MESSAGE WPARAM bytes HEX       a buffer that crossed (or "null")
//   MESSAGE WPARAM text NAME       a file name
// It answers every XSHARE request with XSHARE_GSTS_SET(message - WM_USER,
// wParam * 1000 + lParam, or the buffer's length for a buffer), except
// XSHARE_BUSY_CHK and XSHARE_SIZE, which it leaves unanswered. A read
// (WM_USER+113) gets its buffer filled with 0xA0, 0xA1, ...
#include <cstdio>
#include <string>

#include "huetab/huetab.h"
#include "platform/assembly/assembled_session.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_styles.h"
#include "xshare/xshare.h"

namespace {

const char* recordPath = nullptr;
std::size_t pendingCount = 0;  // the count of the last WM_USER+112 or +115

std::string Hex(const unsigned char* p, std::size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(digits[p[i] >> 4]);
    out.push_back(digits[p[i] & 15]);
  }
  return out;
}

void Record(const std::string& line) {
  if (std::FILE* f = std::fopen(recordPath, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

win::LRESULT RecorderProcedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  const bool xshare = message >= XSHARE_MSG_INIT && message <= XSHARE_MSG_PUTFILE;
  if (!xshare && message != HUETAB_FORWARD_MESSAGE) return win::DefWindowProc(hwnd, message, wParam, lParam);
  std::string line = std::to_string(message) + " " + std::to_string(wParam) + " ";
  win::LPARAM answered = lParam;
  auto* bytes = reinterpret_cast<unsigned char*>(lParam);
  if (message == HUETAB_FORWARD_MESSAGE && wParam == HUETAB_FORWARD_WORD_PAIR) {
    const auto* words = reinterpret_cast<const std::uint16_t*>(lParam);
    line += "words " + std::to_string(words[0]) + " " + std::to_string(words[1]);
  } else if (message == XSHARE_MSG_READ || message == XSHARE_MSG_WRITE) {
    line += bytes == nullptr ? std::string("null") : "bytes " + Hex(bytes, pendingCount);
    if (message == XSHARE_MSG_READ && bytes != nullptr) {
      for (std::size_t i = 0; i < pendingCount; ++i) bytes[i] = static_cast<unsigned char>(0xA0 + i);
    }
    answered = bytes == nullptr ? 0 : static_cast<win::LPARAM>(pendingCount);
  } else if (message == XSHARE_MSG_GETFILE || message == XSHARE_MSG_PUTFILE) {
    line += std::string("text ") + reinterpret_cast<const char*>(lParam);
    answered = 0;
  } else {
    line += std::to_string(lParam);
  }
  if (message == XSHARE_MSG_READ_COUNT || message == XSHARE_MSG_WRITE_COUNT) {
    pendingCount = static_cast<std::size_t>(lParam);
  }
  Record(line);
  if (xshare && message != XSHARE_MSG_BUSY_CHK && message != XSHARE_MSG_SIZE) {
    XSHARE_GSTS_SET(static_cast<std::int16_t>(message - 0x0400), static_cast<XSHARE_LONG>(wParam) * 1000 + answered);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  recordPath = argv[2];
  win::AssembledSession session(win::JoinOptions(argv[1]));
  if (session.Link() == nullptr) {
    std::fprintf(stderr, "recording peer: %s\n", session.LinkError().c_str());
    return 1;
  }
  win::WNDCLASS cls;
  cls.lpfnWndProc = RecorderProcedure;
  cls.lpszClassName = "XShareRecorder";
  if (win::RegisterClass(&cls) == 0) return 1;
  const win::HWND window =
      win::CreateWindowEx(0, "XShareRecorder", "recorder", win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (window == 0) return 1;
  M_CFUNCINIT(window);
  win::SetWindowText(window, "recording");
  win::MSG msg;
  while (win::GetMessage(&msg, 0, 0, 0)) win::DispatchMessage(&msg);
  return 0;
}
