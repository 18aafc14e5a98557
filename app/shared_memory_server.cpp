/*
 * Starts the outside server or asks it to close, looking its window up by class on each call
 * instead of keeping a handle.
 */
#include "app/shared_memory_server.h"

#include "platform/process/win_exec.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/session.h"
#include "platform/user/window.h"

namespace kavora {

void EnsureSharedMemoryServer() {
  if (win::CurrentSession().Link() == nullptr) return;
  if (win::FindWindow(kServerWindowClass, nullptr) == 0) win::WinExec(kServerProgram, win::SW_SHOW);
}

void CloseSharedMemoryServer() {
  const win::HWND server = win::FindWindow(kServerWindowClass, nullptr);
  // SendMessage waits for the server to handle the message before OnDestroy goes on to quit.
  if (server != 0) win::SendMessage(server, win::WM_DESTROY, 0, 0);
}

}  // namespace kavora
