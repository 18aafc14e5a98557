// A second client program for the two-process tests: joins the session
// named first on the command line and makes the calls named after it, in
// order, writing each result on a line of its own:
//   busy        XSHARE_BUSY_CHK()
//   size:A      XSHARE_SIZE(A)
//   lock:A      XSHARE_LOCK(A)
//   setwin:W1,W2,W3   D_CFUNCSETWIN(W1, W2, W3)
// Exit code 1 when it cannot join.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "huetab/huetab.h"
#include "platform/assembly/assembled_session.h"
#include "xshare/xshare.h"

namespace {

long Call(const std::string& call) {
  const std::size_t colon = call.find(':');
  const std::string name = call.substr(0, colon);
  const char* argument = colon == std::string::npos ? "0" : call.c_str() + colon + 1;
  const auto a = static_cast<std::uint16_t>(std::strtol(argument, nullptr, 10));
  if (name == "busy") return XSHARE_BUSY_CHK();
  if (name == "size") return XSHARE_SIZE(a);
  if (name == "lock") return XSHARE_LOCK(a);
  if (name == "setwin") {
    unsigned w1 = 0, w2 = 0, w3 = 0;
    std::sscanf(argument, "%u,%u,%u", &w1, &w2, &w3);
    return D_CFUNCSETWIN(static_cast<std::uint16_t>(w1), static_cast<std::uint16_t>(w2),
                         static_cast<std::uint16_t>(w3));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  win::AssembledSession session(win::JoinOptions(argv[1]));
  if (session.Link() == nullptr) {
    std::fprintf(stderr, "xshare client: %s\n", session.LinkError().c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) std::printf("%ld\n", Call(argv[i]));
  return 0;
}
