// The window of XSHARESET.EXE (class "XShareClass"), a window of the
// session whose procedure runs in the server: every request WM_USER+101 ..
// WM_USER+120 is answered by XSHARE_GSTS_SET before the procedure
// returns; WM_DESTROY ends the server.
//
// The offset and the count of a read or a write arrive in the two messages
// before the transfer; each transfer uses them once, and a transfer
// without both fails. The transfer moves bytes only within the buffer that
// came with it: a count longer than that buffer fails.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/kernel/types.h"
#include "platform/session/process_peer.h"
#include "tools/xshareset/block_store.h"
#include "tools/xshareset/store_files.h"

namespace xshareset {

// What the server holds between messages.
struct ServerState {
  explicit ServerState(StoreFiles f) : files(std::move(f)) {}
  BlockStore store;
  StoreFiles files;
  std::optional<win::LPARAM> readOffset;  // from WM_USER+111
  std::optional<win::LPARAM> readCount;   // from WM_USER+112
  std::optional<win::LPARAM> writeOffset;
  std::optional<win::LPARAM> writeCount;
  bool destroyed = false;  // WM_DESTROY came: the server ends
};

// One request as the window received it: the message, its parameters and
// the buffer attached to it (empty when none came).
struct Request {
  win::UINT message = 0;
  win::WPARAM wParam = 0;
  win::LPARAM lParam = 0;
  std::span<std::uint8_t> buffer;
};

// The answer to one request (a message outside the range fails).
Answer AnswerRequest(ServerState& state, const Request& request);

// Creates the server window of class "XShareClass" in the session over
// state; 0 with a reason on failure.
win::HWND CreateServerWindow(win::bridge::ProcessPeer& peer, ServerState& state, std::string& error);

}  // namespace xshareset
