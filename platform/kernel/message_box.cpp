/*
 * Passes a message box to the one process-wide handler if set; otherwise prints it to standard
 * error, null strings as empty, and answers IDOK without waiting.
 */
#include "platform/kernel/message_box.h"

#include <cstdio>

namespace win {
namespace {

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler = nullptr;
  return handler;
}

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = handler; }

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (Handler() != nullptr) return Handler()(owner, text, caption, type);
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "", text != nullptr ? text : "");
  return IDOK;
}

}  // namespace win
