// The request exports: each tests the server window, sends its messages in
// order and returns the status or the value the server left after the last
// send. The results of the sends are not looked at.
#include <cstddef>

#include "platform/session/window_system.h"
#include "xshare/shared_data.h"
#include "xshare/xshare.h"

namespace xshare {
namespace {

void Send(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  win::bridge::LibrarySend(ServerWindow(), message, wParam, lParam);
}

// The transfer message, carrying the count bytes at buffer with it (a
// negative count attaches nothing that can cross).
void SendTransfer(win::UINT message, std::uint16_t block, XSHARE_LONG buffer, XSHARE_LONG count) {
  const std::size_t size = count >= 0 ? static_cast<std::size_t>(count) : SIZE_MAX;
  win::bridge::LibrarySendWithBuffer(ServerWindow(), message, block, reinterpret_cast<void*>(buffer), size);
}

// One message; the status after it, 0 when no server is registered.
std::int16_t StatusRequest(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (ServerWindow() == 0) return 0;
  Send(message, wParam, lParam);
  return Status();
}

std::int32_t ValueRequest(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (ServerWindow() == 0) return 0;
  Send(message, wParam, lParam);
  return Value();
}

// Offset, count, then the transfer; the value after the transfer.
std::int32_t Transfer(win::UINT first, std::uint16_t a, XSHARE_LONG b, XSHARE_LONG c, XSHARE_LONG d) {
  if (ServerWindow() == 0) return 0;
  Send(first, 0, c);
  Send(first + 1, 0, d);
  SendTransfer(first + 2, a, b, d);
  return Value();
}

}  // namespace
}  // namespace xshare

using xshare::StatusRequest;
using xshare::ValueRequest;

int16_t XSHARE_INIT(uint16_t serverWindow) {
  xshare::SetServerWindow(serverWindow);
  return StatusRequest(XSHARE_MSG_INIT, 0, 0);
}

int16_t XSHARE_INFO(uint16_t a, XSHARE_LONG b) { return StatusRequest(XSHARE_MSG_INFO, a, b); }
int16_t XSHARE_ALLOC(uint16_t a, XSHARE_LONG b) { return StatusRequest(XSHARE_MSG_ALLOC, a, b); }
int16_t XSHARE_FREE(uint16_t a) { return StatusRequest(XSHARE_MSG_FREE, a, 0); }
int16_t XSHARE_ALL_FREE(void) { return StatusRequest(XSHARE_MSG_ALL_FREE, 0, 0); }
int16_t XSHARE_STS_CHK(void) { return StatusRequest(XSHARE_MSG_STS_CHK, 0, 0); }
int16_t XSHARE_BUSY_CHK(void) { return StatusRequest(XSHARE_MSG_BUSY_CHK, 0, 0); }
int32_t XSHARE_LOCK(uint16_t a) { return ValueRequest(XSHARE_MSG_LOCK, a, 0); }
int16_t XSHARE_UNLOCK(uint16_t a) { return StatusRequest(XSHARE_MSG_UNLOCK, a, 0); }

int32_t XSHARE_READ(uint16_t a, XSHARE_LONG b, XSHARE_LONG c, XSHARE_LONG d) {
  return xshare::Transfer(XSHARE_MSG_READ_OFFSET, a, b, c, d);
}

int32_t XSHARE_WRITE(uint16_t a, XSHARE_LONG b, XSHARE_LONG c, XSHARE_LONG d) {
  return xshare::Transfer(XSHARE_MSG_WRITE_OFFSET, a, b, c, d);
}

int32_t XSHARE_SIZE(uint16_t a) { return ValueRequest(XSHARE_MSG_SIZE, a, 0); }
int16_t XSHARE_HANDLE(uint16_t a) { return StatusRequest(XSHARE_MSG_HANDLE, a, 0); }
int16_t XSHARE_MEMSET(uint16_t a, uint16_t byte) { return StatusRequest(XSHARE_MSG_MEMSET, a, byte & 0xFF); }
int16_t XSHARE_GETFILE(uint16_t a, XSHARE_LONG b) { return StatusRequest(XSHARE_MSG_GETFILE, a, b); }
int16_t XSHARE_PUTFILE(uint16_t a, XSHARE_LONG b) { return StatusRequest(XSHARE_MSG_PUTFILE, a, b); }
int16_t XSHARE_GET(XSHARE_LONG b) { return StatusRequest(XSHARE_MSG_ALLOC, 0, b); }
