// The exports of the HUETAB shared library, with C linkage and their
// exported names.
#pragma once

#include <cstdint>

#include "huetab/gamma_table_record.h"
#include "platform/types.h"

#define HUETAB_EXPORT extern "C" __attribute__((visibility("default")))

// Message sent to the registered window by the forwarding exports.
constexpr win::UINT kHuetabForwardMessage = 0x0400 + 130;  // WM_USER+130, 1154
constexpr win::WPARAM kForwardWordPair = 40;               // lParam: pointer to {w2, w3}
constexpr win::WPARAM kForwardWord = 41;                   // lParam: w1
constexpr win::WPARAM kForwardBuffer = 42;                 // lParam: caller's pointer

// Library exit: returns 1.
HUETAB_EXPORT std::int16_t WEP(std::int16_t exitCode);

// Registers hwnd (0 unregisters) as the window the requests go to; 1.
HUETAB_EXPORT std::int16_t M_CFUNCINIT(win::HWND hwnd);

// Sends {w2, w3} (wParam 40) and then w1 (wParam 41) to the registered
// window; 0 when none is registered.
HUETAB_EXPORT std::int16_t D_CFUNCSETWIN(std::uint16_t w1, std::uint16_t w2, std::uint16_t w3);

// Sends buffer unchanged (wParam 42) to the registered window; 0 when none
// is registered.
HUETAB_EXPORT std::int16_t D_CFUNCTBGET(void* buffer);

// Fills record with the gamma table for gamma100 (10..300, not 100) and
// returns 1; otherwise returns 0 and leaves record untouched.
HUETAB_EXPORT std::int16_t D_GETGAMMATB(std::int16_t gamma100, kavora::GammaTableRecord* record);
