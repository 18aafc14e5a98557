// XSHARESET.EXE, the shared-memory server: joins the session of the editor
// that started it (KAVORA_SESSION), owns one hidden window of class
// "XShareClass" and answers the requests of the XSHARE library until the
// window receives WM_DESTROY or the session ends. It needs no arguments. A
// session that already has a server keeps it: this one then ends at once.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/process/session_environment.h"
#include "platform/user/message_loop.h"
#include "platform/user/session.h"
#include "platform/user/window.h"
#include "tools/xshareset/server_window.h"
#include "xshare/xshare.h"

int main() {
  const char* name = std::getenv(win::kSessionVariable);
  if (name == nullptr || name[0] == '\0') {
    std::fprintf(stderr, "XSHARESET.EXE: no editor session to serve (%s is not set)\n", win::kSessionVariable);
    return 1;
  }
  win::Session session(win::JoinOptions(name));
  if (session.Link() == nullptr) {
    std::fprintf(stderr, "XSHARESET.EXE: %s\n", session.LinkError().c_str());
    return 1;
  }
  if (win::FindWindow(XSHARE_SERVER_CLASS, nullptr) != 0) return 0;
  std::string error;
  win::UniqueFd folder = xshareset::OpenStoreFolder(error);
  if (!folder.Valid()) std::fprintf(stderr, "XSHARESET.EXE: no file requests: %s\n", error.c_str());
  xshareset::ServerState state{xshareset::StoreFiles(std::move(folder))};
  if (xshareset::CreateServerWindow(state) == 0) return 1;
  win::MSG msg;
  while (win::GetMessage(&msg, 0, 0, 0)) {
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
  return 0;
}
