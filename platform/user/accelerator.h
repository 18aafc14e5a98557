// Accelerator tables: key combinations that become WM_COMMAND for a
// target window before the message is translated and dispatched.
#pragma once

#include <vector>

#include "platform/kernel/types.h"
#include "platform/user/message_loop.h"

namespace win {

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt = FVIRTKEY;  // FVIRTKEY plus the modifiers that must be held
  WORD key = 0;           // virtual key (FVIRTKEY) or character code
  WORD cmd = 0;           // command id sent as WM_COMMAND
};

HACCEL CreateAcceleratorTable(const std::vector<ACCEL>& entries);
BOOL DestroyAcceleratorTable(HACCEL table);
// Named accelerator resources of the program.
void RegisterAcceleratorResource(const char* name, std::vector<ACCEL> entries);
HACCEL LoadAccelerators(HINSTANCE instance, const char* name);
// For a key-down message that matches an entry exactly (the entry's
// modifiers held, no others), sends WM_COMMAND (wParam = cmd,
// lParam = MAKELPARAM(0, 1)) to target and returns TRUE; else FALSE.
int TranslateAccelerator(HWND target, HACCEL table, const MSG* msg);

}  // namespace win
