/*
 * The editor's protocol for other programs: the main window's class, the
 * WM_COMMAND numbers its main window accepts (those of the menus and those
 * no menu item issues), and the capture service. Plain C, for C and C++;
 * needs nothing but <stdint.h> (and <kavora/session.h> where the capture
 * service's registration is used).
 *
 *   hwnd main = kavora_session_find_window(KAVORA_MAIN_WINDOW_CLASS, NULL);
 *   kavora_session_send(main, KAVORA_WM_COMMAND, KAVORA_CMD_INVERT, 0, &result);
 */
#ifndef KAVORA_EDITOR_H
#define KAVORA_EDITOR_H

#include <stdint.h>

/* The class of the main window (any title). */
#define KAVORA_MAIN_WINDOW_CLASS "KavMainWClass"

/* The message that carries a command number in wParam (lParam 0). */
#define KAVORA_WM_COMMAND 0x0111

/* The command numbers of WM_COMMAND to the main window. */
enum {
  /* File and edit. */
  KAVORA_CMD_LOAD_BMP = 11,
  KAVORA_CMD_SAVE_BMP = 12,
  KAVORA_CMD_RELOAD = 13,
  KAVORA_CMD_DISCARD = 14,
  KAVORA_CMD_SCREEN_CAPTURE = 15,
  KAVORA_CMD_JPEG_LOAD = 16, /* no menu item */
  KAVORA_CMD_JPEG_SAVE = 17, /* no menu item */
  KAVORA_CMD_UNDO = 21,
  KAVORA_CMD_SET_SELECTION = 22,
  KAVORA_CMD_CLEAR_SELECTION = 23,
  KAVORA_CMD_FIT_WINDOW = 24,
  KAVORA_CMD_CROP = 25,
  KAVORA_CMD_REDUCE = 26,
  KAVORA_CMD_ENLARGE = 27,
  KAVORA_CMD_PASTE = 28,
  KAVORA_CMD_PASTE_TILE = 29,
  KAVORA_CMD_REDUCE_B = 31,
  KAVORA_CMD_REDUCE_C = 32,
  KAVORA_CMD_EXIT = 99,

  /* Point operations. */
  KAVORA_CMD_INVERT = 110,
  KAVORA_CMD_MIRROR_X = 120,
  KAVORA_CMD_MIRROR_Y = 130,
  KAVORA_CMD_GRAY = 140,

  /* Colour tone: RGB tone modes 151-153, tone curve, gamma; YSH tone. */
  KAVORA_CMD_RGB_TONE_FIRST = 151,
  KAVORA_CMD_RGB_TONE_LAST = 153,
  KAVORA_CMD_TONE_CURVE = 155,
  KAVORA_CMD_GAMMA = 156,
  KAVORA_CMD_YSH_TONE = 160,

  /* Filters: the fixed filters 171-177 and the custom filter. */
  KAVORA_CMD_FIRST_FILTER = 171,
  KAVORA_CMD_LAST_FIXED_FILTER = 177,
  KAVORA_CMD_CUSTOM_FILTER = 178,

  /* Ordered dither, modes 181-188 (no menu item). */
  KAVORA_CMD_DITHER_FIRST = 181,
  KAVORA_CMD_DITHER_LAST = 188,

  /* Colour distribution windows. */
  KAVORA_CMD_RGB_DISTRIBUTION = 191,
  KAVORA_CMD_YSH_DISTRIBUTION = 192,

  /* Regions (extract and reinsert: no menu item). */
  KAVORA_CMD_REGION_MOVE = 210,
  KAVORA_CMD_REGION_COPY = 220,
  KAVORA_CMD_REGION_EXTRACT = 230,
  KAVORA_CMD_REGION_REINSERT = 240,

  /* Compositing: the colour ramps 310, 320, 330, then the masks and blends. */
  KAVORA_CMD_GRADIENT_FIRST = 310,
  KAVORA_CMD_GRADIENT_LAST = 330,
  KAVORA_CMD_SHARP_RELIEF_MASK = 340,
  KAVORA_CMD_BLEND = 350,
  KAVORA_CMD_AVERAGE = 360,
  KAVORA_CMD_SOFT_RELIEF_MASK = 370,

  /* Text effects, modes 410, 420 .. 480 (410-450: no menu item). */
  KAVORA_CMD_TEXT_EFFECT_FIRST = 410,
  KAVORA_CMD_TEXT_EFFECT_LAST = 480
};

/* The capture service (WM_USER+100) to the main window: wParam 0 with
 * lParam a zero-terminated file name sets the file the next capture is
 * written to; wParam a window with lParam a KavoraCaptureRect writes that
 * rectangle of the window's client area to that file as a BMP. It always
 * answers 0. Both lParams cross between programs as copies. */
#define KAVORA_CAPTURE_SERVICE 1124

/* The rectangle of a capture request, in the window's client coordinates. */
typedef struct KavoraCaptureRect {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
} KavoraCaptureRect;

/* Puts the capture service into the calling process's table of what
 * crosses (kavora_session_register_message of <kavora/session.h>, which
 * must be included where this is used): the file name of wParam 0 and the
 * rectangle of any other wParam cross as copies. 1, or 0 when the table
 * holds the message already with other data. */
#define KAVORA_REGISTER_CAPTURE_SERVICE()                                             \
  (kavora_session_register_message(KAVORA_CAPTURE_SERVICE, KAVORA_DATA_SHORT_RECT) && \
   kavora_session_register_message_for_wparam(KAVORA_CAPTURE_SERVICE, 0, KAVORA_DATA_TEXT))

#endif /* KAVORA_EDITOR_H */
