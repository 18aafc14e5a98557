/*
 * Turns window messages into operations on the block store and its files. ServerProcedure filters
 * the message, wraps any attached buffer in a span, lets AnswerRequest pick the operation and
 * publishes the result through XSHARE_GSTS_SET. Offsets and counts wait in ServerState between
 * messages, so a read or write needs its two preparing messages first.
 */
#include "tools/xshareset/server_window.h"

#include "platform/session/attached_buffers.h"
#include "platform/session/messages.h"
#include "xshare/xshare.h"

namespace xshareset {
namespace {

std::uint16_t Block(win::WPARAM wParam) { return static_cast<std::uint16_t>(wParam); }

// The transfer with the offset and count that came before it, used once.
template <typename Move>
Answer Transfer(std::optional<win::LPARAM>& offset, std::optional<win::LPARAM>& count, Move move) {
  // Both slots are cleared whether or not the transfer succeeds, even if only one was set, so a
  // retry must send offset and count again.
  const bool ready = offset && count;
  const Answer answer = ready ? move(*offset, *count) : kFailed;
  offset.reset();
  count.reset();
  return answer;
}

// Nothing is checked here: a negative offset is accepted with status 1 and makes the later
// transfer fail. A repeated message overwrites the earlier value.
Answer Noted(std::optional<win::LPARAM>& slot, win::LPARAM value) {
  slot = value;
  return {1, static_cast<std::int32_t>(value)};
}

}  // namespace

Answer AnswerRequest(ServerState& state, const Request& request) {
  BlockStore& store = state.store;
  // The block number for most requests, but the fact asked for in XSHARE_MSG_INFO.
  const std::uint16_t a = Block(request.wParam);
  const win::LPARAM lParam = request.lParam;
  const std::span<std::uint8_t> buffer = request.buffer;
  switch (request.message) {
    case XSHARE_MSG_INIT: return {1, 0};
    case XSHARE_MSG_INFO: return store.Info(a);
    case XSHARE_MSG_ALLOC: return store.Allocate(a, lParam);
    case XSHARE_MSG_FREE: return store.Free(a);
    case XSHARE_MSG_ALL_FREE: return store.FreeAll();
    case XSHARE_MSG_STS_CHK: return store.BlockCount();
    case XSHARE_MSG_BUSY_CHK: return store.LockedCount();
    case XSHARE_MSG_LOCK: return store.Lock(a);
    case XSHARE_MSG_UNLOCK: return store.Unlock(a);
    case XSHARE_MSG_SIZE: return store.Size(a);
    case XSHARE_MSG_READ_OFFSET: return Noted(state.readOffset, lParam);
    case XSHARE_MSG_READ_COUNT: return Noted(state.readCount, lParam);
    case XSHARE_MSG_READ:
      return Transfer(state.readOffset, state.readCount,
                      [&](win::LPARAM offset, win::LPARAM count) { return store.Read(a, offset, count, buffer); });
    case XSHARE_MSG_WRITE_OFFSET: return Noted(state.writeOffset, lParam);
    case XSHARE_MSG_WRITE_COUNT: return Noted(state.writeCount, lParam);
    case XSHARE_MSG_WRITE:
      return Transfer(state.writeOffset, state.writeCount,
                      [&](win::LPARAM offset, win::LPARAM count) { return store.Write(a, offset, count, buffer); });
    case XSHARE_MSG_HANDLE: return store.Handle(a);
    // Only the low byte of lParam counts: 0x141 fills the block with 0x41.
    case XSHARE_MSG_MEMSET: return store.Fill(a, static_cast<std::uint8_t>(lParam));
    case XSHARE_MSG_GETFILE: return state.files.Load(store, a, reinterpret_cast<const char*>(lParam));
    case XSHARE_MSG_PUTFILE: return state.files.Save(store, a, reinterpret_cast<const char*>(lParam));
    default: return kFailed;
  }
}

namespace {

win::LRESULT ServerProcedure(ServerState& state, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_DESTROY) {
    state.destroyed = true;
    return 0;
  }
  // Other messages return before XSHARE_GSTS_SET, so they do not overwrite the answer to an
  // earlier request.
  if (message < XSHARE_MSG_INIT || message > XSHARE_MSG_PUTFILE) return 0;
  const auto attached = win::AttachedBuffer(lParam);
  // Without an attachment the span keeps a null data pointer, which Read and Write of the store
  // refuse.
  std::span<std::uint8_t> buffer;
  if (attached) buffer = {static_cast<std::uint8_t*>(attached->data), attached->size};
  const Answer answer = AnswerRequest(state, {message, wParam, lParam, buffer});
  // The answer travels this way alone; the procedure's own result is 0 for requests too.
  XSHARE_GSTS_SET(answer.status, answer.value);
  return 0;
}

}  // namespace

// The procedure holds state by reference, so state must outlive its last call.
win::HWND CreateServerWindow(win::bridge::ProcessPeer& peer, ServerState& state, std::string& error) {
  return peer.CreateWindow(
      XSHARE_SERVER_CLASS, "XSHARESET",
      [&state](win::HWND, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
        return ServerProcedure(state, message, wParam, lParam);
      },
      error);
}

}  // namespace xshareset
