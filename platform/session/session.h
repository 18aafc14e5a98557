/*
 * The session library: how a program takes part in a running editor
 * session (kavora --serve) without a screen of its own. It finds and lists
 * the session's top-level windows, sends and posts them messages, and owns
 * windows of its own whose procedures run in the program, while it waits
 * in kavora_session_run or for the answer to a send. Plain C; needs only
 * <stdint.h> and <stddef.h>.
 *
 *   if (!kavora_session_join(NULL)) { fprintf(stderr, "%s\n", kavora_session_error()); return 1; }
 *   kavora_window main = kavora_session_find_window("KavMainWClass", NULL);
 *   intptr_t result;
 *   kavora_session_send(main, 0x0111, 110, 0, &result);  (WM_COMMAND 110: invert)
 *   kavora_session_leave();
 *
 * Window handles are 16 bits, 0 for none, unique in the session. One
 * thread: call the library from one thread only. Every call that can fail
 * returns 0 (or -1 where 0 is an answer) and leaves a one-line reason for
 * kavora_session_error(); none aborts or prints.
 *
 * What crosses: a message that travels to another process carries its
 * lParam as a number, unless the message is one whose lParam points to
 * data (a text, a rectangle, two words, a buffer): then a copy of the data
 * travels with it and the receiver gets a pointer to its copy, valid while
 * it handles the message. Which messages may cross, and with what, is a
 * table each process fills: the window system's own messages are in it
 * (WM_NULL, WM_DESTROY, WM_CLOSE, WM_QUIT, WM_COMMAND; WM_SETTEXT with its
 * text), the owners of the others register theirs (loading libxshare or
 * libhuetab registers their messages; kavora_session_register_message adds
 * more). A message outside the table is refused.
 */
#ifndef KAVORA_SESSION_H
#define KAVORA_SESSION_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define KAVORA_SESSION_API __attribute__((visibility("default")))
#else
#define KAVORA_SESSION_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t kavora_window;

/* A window procedure: context is the pointer given at creation; the
 * result goes back to the sender. */
typedef intptr_t (*kavora_window_procedure)(void* context, kavora_window window, uint32_t message, uintptr_t wparam,
                                            intptr_t lparam);

/* What a message's lParam carries across (kavora_session_register_message). */
enum {
  KAVORA_DATA_VALUE = 0,          /* a plain number */
  KAVORA_DATA_TEXT = 1,           /* a zero-terminated string, at most 4095 bytes */
  KAVORA_DATA_OPTIONAL_TEXT = 2,  /* a text or a null pointer */
  KAVORA_DATA_SHORT_RECT = 3,     /* four int16_t: left, top, right, bottom */
  KAVORA_DATA_WORD_PAIR = 4,      /* two uint16_t */
  KAVORA_DATA_BUFFER = 5,         /* a buffer sent with kavora_session_send_buffer */
  KAVORA_DATA_RETURNED_BUFFER = 6 /* the same, filled by the receiver and copied back */
};

/* Joins the session of that name (NULL or "": the one KAVORA_SESSION
 * names); 1, or 0. Joined already to it: 1. */
KAVORA_SESSION_API int kavora_session_join(const char* name);
/* Leaves the session; the program's windows are destroyed first. May be
 * called from a window procedure. */
KAVORA_SESSION_API void kavora_session_leave(void);
/* The name of the session joined, NULL when none. */
KAVORA_SESSION_API const char* kavora_session_name(void);
/* The reason the last failing call gave (never NULL). */
KAVORA_SESSION_API const char* kavora_session_error(void);

/* The first top-level window of that class (and title, unless NULL); 0. */
KAVORA_SESSION_API kavora_window kavora_session_find_window(const char* class_name, const char* title);
/* The session's top-level windows, top first: at most capacity of them
 * into windows (NULL: none); the number there is, or -1. */
KAVORA_SESSION_API int kavora_session_windows(kavora_window* windows, int capacity);
/* The window's class name or title into text (size bytes, cut to fit and
 * always terminated); the whole length, or -1 when there is no such
 * window. */
KAVORA_SESSION_API int kavora_session_window_class(kavora_window window, char* text, size_t size);
KAVORA_SESSION_API int kavora_session_window_title(kavora_window window, char* text, size_t size);

/* Sends a message and waits for the procedure's result (into *result
 * unless NULL); 1, or 0 (no such window, refused, no answer). While it
 * waits, messages to the program's own windows are handled. */
KAVORA_SESSION_API int kavora_session_send(kavora_window window, uint32_t message, uintptr_t wparam, intptr_t lparam,
                                           intptr_t* result);
/* The same with lParam = buffer and its size bytes carried along (for the
 * messages registered KAVORA_DATA_BUFFER or KAVORA_DATA_RETURNED_BUFFER;
 * to a window of another program at most 16 MiB, a longer one fails). */
KAVORA_SESSION_API int kavora_session_send_buffer(kavora_window window, uint32_t message, uintptr_t wparam,
                                                  void* buffer, size_t size, intptr_t* result);
/* Queues a message (a plain-number lParam only); 1, or 0. */
KAVORA_SESSION_API int kavora_session_post(kavora_window window, uint32_t message, uintptr_t wparam, intptr_t lparam);

/* A new top-level window of the session, listed under class_name and
 * title, whose procedure runs in this program; 0. */
KAVORA_SESSION_API kavora_window kavora_session_create_window(const char* class_name, const char* title,
                                                              kavora_window_procedure procedure, void* context);
/* Sends WM_DESTROY to the window's procedure and takes the window out of
 * the session; 1, or 0 when it is not one of this program's. */
KAVORA_SESSION_API int kavora_session_destroy_window(kavora_window window);

/* Handles the messages for the program's windows, waiting at most
 * timeout_ms (negative: without end) for the first: 1 when one was
 * handled, 0 when the time passed, -1 when the session has ended or none
 * is joined. */
KAVORA_SESSION_API int kavora_session_run(int timeout_ms);

/* Adds message to this process's table of what crosses: for every wParam,
 * or (_for_wparam) for that wParam only, which goes first; 1, or 0 when it
 * is there already with other data. */
KAVORA_SESSION_API int kavora_session_register_message(uint32_t message, int data);
KAVORA_SESSION_API int kavora_session_register_message_for_wparam(uint32_t message, uintptr_t wparam, int data);

/* size zeroed bytes kept under tag (letters, digits, '-', '_', '.') for
 * every process of the session, the same address at every call; outside
 * a session the program's own; NULL when it cannot be made. */
KAVORA_SESSION_API void* kavora_session_shared(const char* tag, size_t size);

#ifdef __cplusplus
}
#endif

#endif /* KAVORA_SESSION_H */
