// The C interface of session.h over the process's own peer.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/session/attached_buffers.h"
#include "platform/session/message_data.h"
#include "platform/session/session.h"
#include "platform/session/window_system.h"

namespace {

using win::bridge::MessageData;
using win::bridge::MessageOutcome;
using win::bridge::ProcessPeer;
using win::bridge::ReplyStatus;

// Holds the text of the last failure. A success does not clear it, so it means something only
// right after a call that reported failure.
std::string& LastError() {
  static std::string error;
  return error;
}

// Returns 0 so that a function whose failure value is 0 can fail in one return statement.
// Functions that fail with -1 or a null pointer call it for the text and return their own value.
int Fail(const std::string& reason) {
  LastError() = reason;
  return 0;
}

// Gate for the calls that need a live session. It tells "never joined" from "joined but ended",
// and has already recorded the error when it returns null, so callers only return their failure
// value.
ProcessPeer* Joined() {
  ProcessPeer* peer = win::bridge::CurrentProcessPeer();
  if (peer == nullptr) {
    Fail("no session joined");
    return nullptr;
  }
  if (!peer->Connected()) {
    Fail("the session " + peer->Name() + " has ended");
    return nullptr;
  }
  return peer;
}

// Turns a message outcome into the 1 or 0 of the C interface. *result is written only on success,
// so a caller's initial value survives a failure.
int Delivered(const std::optional<MessageOutcome>& outcome, intptr_t* result) {
  if (!outcome) return Fail("the session did not answer");
  if (outcome->status == ReplyStatus::NoSuchWindow) return Fail("no such window in the session");
  if (outcome->status != ReplyStatus::Done) return Fail("the session refused the message");
  if (result != nullptr) *result = outcome->result;
  return 1;
}

// Returns the full length of value, not the number of bytes copied, so a caller can detect
// truncation: "editor" with size 4 stores "edi" plus the terminator and returns 6. A null text or
// a size of 0 copies nothing and just asks for the length.
int CopyOut(const std::string& value, char* text, size_t size) {
  if (text != nullptr && size > 0) {
    const size_t n = std::min(value.size(), size - 1);
    std::memcpy(text, value.data(), n);
    text[n] = '\0';
  }
  return static_cast<int>(value.size());
}

// Shared body of the class and title queries; field picks the string from the window's info.
// Failure is -1 because 0 is the valid length of an empty string.
template <typename Field>
int WindowText(kavora_window window, char* text, size_t size, Field field) {
  ProcessPeer* peer = Joined();
  if (peer == nullptr) return -1;
  const auto info = peer->Client().WindowInfo(window);
  if (!info) {
    Fail("no window " + std::to_string(window) + " in the session");
    return -1;
  }
  return CopyOut(field(*info), text, size);
}

// The register functions cast the C constants straight to MessageData, so the two sets of values
// must agree; a change to one alone stops the build here.
static_assert(KAVORA_DATA_VALUE == static_cast<int>(MessageData::Value) &&
              KAVORA_DATA_TEXT == static_cast<int>(MessageData::Text) &&
              KAVORA_DATA_OPTIONAL_TEXT == static_cast<int>(MessageData::OptionalText) &&
              KAVORA_DATA_SHORT_RECT == static_cast<int>(MessageData::ShortRect) &&
              KAVORA_DATA_WORD_PAIR == static_cast<int>(MessageData::WordPair) &&
              KAVORA_DATA_BUFFER == static_cast<int>(MessageData::Buffer) &&
              KAVORA_DATA_RETURNED_BUFFER == static_cast<int>(MessageData::ReturnedBuffer));

bool IsDataKind(int data) { return data >= KAVORA_DATA_VALUE && data <= KAVORA_DATA_RETURNED_BUFFER; }

}  // namespace

int kavora_session_join(const char* name) {
  std::string error;
  // A null name is handed on as an empty string, since a std::string must not be built from null.
  if (win::bridge::JoinProcessPeer(name != nullptr ? name : "", error) == nullptr) return Fail(error);
  return 1;
}

void kavora_session_leave(void) { win::bridge::LeaveProcessPeer(); }

// Does not go through Joined(), so the name can still be asked for after the session has ended,
// and asking leaves the last error alone.
const char* kavora_session_name(void) {
  ProcessPeer* peer = win::bridge::CurrentProcessPeer();
  return peer != nullptr ? peer->Name().c_str() : nullptr;
}

const char* kavora_session_error(void) { return LastError().c_str(); }

kavora_window kavora_session_find_window(const char* class_name, const char* title) {
  ProcessPeer* peer = Joined();
  if (peer == nullptr) return 0;
  const kavora_window found = peer->Client().FindWindow(class_name, title);
  if (found == 0) Fail("no such window in the session");
  return found;
}

int kavora_session_windows(kavora_window* windows, int capacity) {
  ProcessPeer* peer = Joined();
  if (peer == nullptr) return -1;
  const auto all = peer->Client().TopLevelWindows();
  // A null array or a negative capacity leaves no room, but the total is still returned. With 5
  // windows and a capacity of 3, three handles are stored and the result is 5, which tells the
  // caller to retry with a larger array.
  const std::size_t room = windows == nullptr ? 0 : static_cast<std::size_t>(std::max(capacity, 0));
  for (std::size_t i = 0; i < room && i < all.size(); ++i) windows[i] = all[i].hwnd;
  return static_cast<int>(all.size());
}

int kavora_session_window_class(kavora_window window, char* text, size_t size) {
  return WindowText(window, text, size, [](const win::SessionWindowInfo& w) { return w.className; });
}

int kavora_session_window_title(kavora_window window, char* text, size_t size) {
  return WindowText(window, text, size, [](const win::SessionWindowInfo& w) { return w.title; });
}

int kavora_session_send(kavora_window window, uint32_t message, uintptr_t wparam, intptr_t lparam, intptr_t* result) {
  ProcessPeer* peer = Joined();
  if (peer == nullptr) return 0;
  return Delivered(peer->Message(window, message, wparam, lparam, false), result);
}

int kavora_session_send_buffer(kavora_window window, uint32_t message, uintptr_t wparam, void* buffer, size_t size,
                               intptr_t* result) {
  ProcessPeer* peer = Joined();
  if (peer == nullptr) return 0;
  // A longer buffer would arrive as a null pointer, and the send look done.
  const auto data = win::bridge::CarriedData(message, wparam);
  // The size limit matters only for the kinds that carry a buffer, and only for windows of other
  // programs; a window this peer owns is exempt.
  const bool carried = data == MessageData::Buffer || data == MessageData::ReturnedBuffer;
  if (carried && size > win::bridge::kMaxMessageBuffer && !peer->Owns(window)) {
    return Fail("a buffer crosses to another program only up to " +
                std::to_string(win::bridge::kMaxMessageBuffer >> 20) + " MiB");
  }
  // The attachment must last until the send has returned. The lparam passed below is the buffer's
  // own address, which is the key AttachedBuffer() searches for.
  const win::ScopedMessageBuffer attached({buffer, size});
  return kavora_session_send(window, message, wparam, reinterpret_cast<intptr_t>(buffer), result);
}

int kavora_session_post(kavora_window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  ProcessPeer* peer = Joined();
  if (peer == nullptr) return 0;
  // Two checks are needed: Delivered() tells whether the session handled the request, and a
  // nonzero result tells whether the message really entered the queue.
  intptr_t queued = 0;
  if (!Delivered(peer->Message(window, message, wparam, lparam, true), &queued)) return 0;
  return queued != 0 ? 1 : Fail("the message was not queued");
}

kavora_window kavora_session_create_window(const char* class_name, const char* title,
                                           kavora_window_procedure procedure, void* context) {
  ProcessPeer* peer = Joined();
  if (peer == nullptr) return 0;
  if (class_name == nullptr || procedure == nullptr) {
    Fail("a window needs a class name and a procedure");
    return 0;
  }
  std::string error;
  // The lambda copies the procedure and the context pointer, not what the context points to. That
  // object must therefore live for as long as the window can receive messages.
  const kavora_window hwnd = peer->CreateWindow(
      class_name, title != nullptr ? title : "",
      [procedure, context](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
        return procedure(context, h, m, w, l);
      },
      error);
  if (hwnd == 0) Fail(error);
  return hwnd;
}

// Asks for the peer directly instead of through Joined(), so a program can still destroy its
// windows after the session has ended.
int kavora_session_destroy_window(kavora_window window) {
  ProcessPeer* peer = win::bridge::CurrentProcessPeer();
  if (peer == nullptr || !peer->DestroyWindow(window)) return Fail("not a window of this program");
  return 1;
}

int kavora_session_run(int timeout_ms) {
  ProcessPeer* peer = Joined();
  if (peer == nullptr) return -1;
  const int ran = peer->Run(timeout_ms);
  // Both failures, not joined and ended while running, reach the caller as a negative number;
  // kavora_session_error() tells them apart.
  if (ran < 0) Fail("the session " + peer->Name() + " has ended");
  return ran;
}

// Works without a joined session, so a program may register its messages before it joins. The kind
// is checked before the cast, so no value outside the range of the C constants becomes a
// MessageData.
int kavora_session_register_message(uint32_t message, int data) {
  if (!IsDataKind(data)) return Fail("unknown kind of data " + std::to_string(data));
  if (!win::bridge::RegisterCrossingMessage(message, static_cast<MessageData>(data))) {
    return Fail("message " + std::to_string(message) + " is registered with other data");
  }
  return 1;
}

// As above, but the kind of data applies to the message only when it is sent with this wParam.
int kavora_session_register_message_for_wparam(uint32_t message, uintptr_t wparam, int data) {
  if (!IsDataKind(data)) return Fail("unknown kind of data " + std::to_string(data));
  if (!win::bridge::RegisterCrossingMessage(message, wparam, static_cast<MessageData>(data))) {
    return Fail("message " + std::to_string(message) + " is registered with other data for that wParam");
  }
  return 1;
}

// Needs no joined session either. Null is the only sign of failure, and the error text then names
// the tag.
void* kavora_session_shared(const char* tag, size_t size) {
  if (tag == nullptr) {
    Fail("no tag");
    return nullptr;
  }
  void* shared = win::bridge::LibrarySharedSegment(tag, size);
  if (shared == nullptr) Fail(std::string("no shared object ") + tag + " of that size");
  return shared;
}
