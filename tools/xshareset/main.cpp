// XSHARESET.EXE, the shared-memory server: joins the session of the editor
// that started it (KAVORA_SESSION), owns one hidden window of class
// "XShareClass" and answers the requests of the XSHARE library until the
// window receives WM_DESTROY or the session ends. It needs no arguments. A
// session that already has a server keeps it: this one then ends at once.
#include <cstdio>
#include <string>

#include "platform/session/process_peer.h"
#include "platform/session/session_variable.h"
#include "tools/xshareset/server_window.h"
#include "xshare/xshare.h"

int main() {
  const char* name = win::SessionVariable();
  if (name == nullptr) {
    std::fprintf(stderr, "XSHARESET.EXE: no editor session to serve (%s is not set)\n", win::kSessionVariable);
    return 1;
  }
  std::string error;
  const auto peer = win::bridge::ProcessPeer::Join(name, error);
  if (peer == nullptr) {
    std::fprintf(stderr, "XSHARESET.EXE: %s\n", error.c_str());
    return 1;
  }
  if (peer->Client().FindWindow(XSHARE_SERVER_CLASS, nullptr) != 0) return 0;
  win::UniqueFd folder = xshareset::OpenStoreFolder(error);
  if (!folder.Valid()) std::fprintf(stderr, "XSHARESET.EXE: no file requests: %s\n", error.c_str());
  xshareset::ServerState state{xshareset::StoreFiles(std::move(folder))};
  if (xshareset::CreateServerWindow(*peer, state, error) == 0) {
    std::fprintf(stderr, "XSHARESET.EXE: %s\n", error.c_str());
    return 1;
  }
  while (!state.destroyed && peer->Run(-1) >= 0) {
  }
  return 0;
}
