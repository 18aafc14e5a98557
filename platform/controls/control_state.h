// Attaches a control's state struct to its window (the GWLP_USERDATA
// slot): made on WM_NCCREATE, found by every later message, freed on
// WM_NCDESTROY.
#pragma once

#include "platform/kernel/types.h"
#include "platform/session/messages.h"
#include "platform/user/window.h"

namespace win {

template <typename State>
State* ControlState(HWND hwnd) {
  return reinterpret_cast<State*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
}

template <typename State>
State* AttachControlState(HWND hwnd) {
  State* state = new State();
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LPARAM>(state));
  return state;
}

// The state for a message: made when the message is WM_NCCREATE.
template <typename State>
State* ControlStateFor(HWND hwnd, UINT message) {
  return message == WM_NCCREATE ? AttachControlState<State>(hwnd) : ControlState<State>(hwnd);
}

template <typename State>
void DetachControlState(HWND hwnd) {
  delete ControlState<State>(hwnd);
  SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
}

}  // namespace win
