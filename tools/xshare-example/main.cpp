// xshare-example: a small client of the shared-memory server through
// xshare.h. It joins the editor's session (--session NAME, else
// KAVORA_SESSION), finds the server's window, registers it, and then
// allocates a block, writes a line into it, reads it back, asks its size
// and frees it, printing each answer. Exit code 0 when every step gave the
// answer the server's protocol promises, 1 otherwise, 2 for bad usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/process/session_environment.h"
#include "platform/user/session.h"
#include "platform/user/window.h"
#include "xshare/xshare.h"

namespace {

bool Step(const char* what, long got, long expected) {
  std::printf("%-8s %ld\n", what, got);
  if (got != expected) std::fprintf(stderr, "xshare-example: %s answered %ld, not %ld\n", what, got, expected);
  return got == expected;
}

int Run() {
  const win::HWND server = win::FindWindow(XSHARE_SERVER_CLASS, nullptr);
  if (server == 0) {
    std::fprintf(stderr, "xshare-example: no %s window in the session\n", XSHARE_SERVER_CLASS);
    return 1;
  }
  const char line[] = "shared through XSHARESET.EXE";
  const auto size = static_cast<XSHARE_LONG>(sizeof line);
  char back[sizeof line] = {};
  bool ok = Step("init", XSHARE_INIT(server), 1);
  const int16_t block = XSHARE_ALLOC(0, size);
  ok = Step("alloc", block > 0, 1) && ok;
  ok = Step("write", XSHARE_WRITE(block, reinterpret_cast<XSHARE_LONG>(line), 0, size), size) && ok;
  ok = Step("read", XSHARE_READ(block, reinterpret_cast<XSHARE_LONG>(back), 0, size), size) && ok;
  std::printf("text     %s\n", back);
  ok = Step("same", std::memcmp(line, back, sizeof line) == 0, 1) && ok;
  ok = Step("size", XSHARE_SIZE(block), size) && ok;
  ok = Step("free", XSHARE_FREE(block), 1) && ok;
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string name;
  if (argc == 3 && std::strcmp(argv[1], "--session") == 0) {
    name = argv[2];
  } else if (argc == 1 && std::getenv(win::kSessionVariable) != nullptr) {
    name = std::getenv(win::kSessionVariable);
  } else {
    std::fprintf(stderr, "usage: xshare-example [--session NAME]   (else the session in %s)\n", win::kSessionVariable);
    return 2;
  }
  win::Session session(win::JoinOptions(name));
  if (session.Link() == nullptr) {
    std::fprintf(stderr, "xshare-example: %s\n", session.LinkError().c_str());
    return 1;
  }
  return Run();
}
