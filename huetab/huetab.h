/* HUETAB: gamma-correction lookup tables for gamma 0.10 to 3.00, and a
 * forwarder of three kinds of request to one registered window. The
 * exports have C linkage and these exact names; the header serves C and
 * C++ programs alike and needs nothing but <stdint.h>.
 *
 *   HuetabGammaTableRecord table;
 *   if (D_GETGAMMATB(220, &table) == 1) { new red value = table.red[old]; }
 */
#ifndef KAVORA_HUETAB_H
#define KAVORA_HUETAB_H

#include <stdint.h>

#if defined(__GNUC__)
#define HUETAB_EXPORT __attribute__((visibility("default")))
#else
#define HUETAB_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A window handle of the editor's window layer (16 bits). */
typedef uint16_t HuetabWindow;

/* 769 16-bit words: the type word, then three 256-entry tables indexed by
 * the old red, green and blue values; entry i is the new value (0..255)
 * for the old value i. The caller owns it; D_GETGAMMATB fills it. */
typedef struct HuetabGammaTableRecord {
  uint16_t type; /* HUETAB_BRIGHTEN, HUETAB_DARKEN; 0 = no table */
  uint16_t red[256];
  uint16_t green[256];
  uint16_t blue[256];
} HuetabGammaTableRecord;

enum {
  HUETAB_BRIGHTEN = 2, /* type word: gamma100 above 100 */
  HUETAB_DARKEN = 3    /* type word: gamma100 below 100 */
};

/* The message the forwarding exports send to the registered window
 * (WM_USER+130), and its wParam values. */
enum {
  HUETAB_FORWARD_MESSAGE = 0x0400 + 130,
  HUETAB_FORWARD_WORD_PAIR = 40, /* lParam: pointer to {w2, w3}, valid during the call */
  HUETAB_FORWARD_WORD = 41,      /* lParam: w1 */
  HUETAB_FORWARD_BUFFER = 42     /* lParam: the caller's pointer, unchanged */
};

/* Library exit: returns 1. */
HUETAB_EXPORT int16_t WEP(int16_t exitCode);

/* Registers hwnd (0 unregisters) as the window the requests go to; 1. */
HUETAB_EXPORT int16_t M_CFUNCINIT(HuetabWindow hwnd);

/* Sends {w2, w3} (wParam 40) and then w1 (wParam 41) to the registered
 * window; 0 when none is registered. */
HUETAB_EXPORT int16_t D_CFUNCSETWIN(uint16_t w1, uint16_t w2, uint16_t w3);

/* Sends buffer unchanged (wParam 42) to the registered window; 0 when none
 * is registered. */
HUETAB_EXPORT int16_t D_CFUNCTBGET(void* buffer);

/* Fills record with the gamma table for gamma100 (gamma x 100: 10..300,
 * not 100) and returns 1; otherwise returns 0 and leaves record untouched. */
HUETAB_EXPORT int16_t D_GETGAMMATB(int16_t gamma100, HuetabGammaTableRecord* record);

#ifdef __cplusplus
}
#endif

#endif /* KAVORA_HUETAB_H */
