/* A peer of the test's session written against session.h alone, in C. It
 * checks what the C interface answers outside a session, then joins the
 * session KAVORA_SESSION names and checks the host's window "CTestHost"
 * (class, title, listing, a send, a send with a returned buffer, a post),
 * its own window (a post to it runs in kavora_session_run, a send calls it
 * directly), and waits in kavora_session_run for the host's send of
 * WM_USER+150 (60, x), answered 2x + 1; then it runs on until the session
 * ends. With the argument "leave-on-close" it only makes its window and
 * leaves the session from inside that window's procedure when WM_CLOSE
 * comes. It prints "failed: WHAT" for each check that did not hold and
 * ends with 0 when all held. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "platform/session/session.h"

#define TEST_MESSAGE (0x0400 + 150)
#define BUFFER_MESSAGE (0x0400 + 151)
/* One byte more than a buffer that crosses to another program. */
#define TOO_LONG_A_BUFFER (16 * 1024 * 1024 + 1)

static int failures = 0;

static void Check(int holds, const char* what) {
  if (!holds) {
    printf("failed: %s (%s)\n", what, kavora_session_error());
    ++failures;
  }
}

struct PeerState {
  int posted;    /* the post to its own window ran */
  int fromHost;  /* the host's send of wParam 60 came */
  int destroyed; /* WM_DESTROY came */
};

static intptr_t PeerProcedure(void* context, kavora_window window, uint32_t message, uintptr_t wparam,
                              intptr_t lparam) {
  struct PeerState* state = (struct PeerState*)context;
  (void)window;
  if (message == 0x0002) state->destroyed = 1;
  if (message != TEST_MESSAGE) return 0;
  if (wparam == 55) state->posted = 1;
  if (wparam == 60) state->fromHost = 1;
  return 2 * lparam + 1;
}

static void OutsideASession(void) {
  intptr_t result = 0;
  kavora_window windows[4];
  Check(kavora_session_name() == NULL, "no session before joining");
  Check(kavora_session_find_window("CTestHost", NULL) == 0, "no window found before joining");
  Check(strstr(kavora_session_error(), "no session") != NULL, "the reason says no session is joined");
  Check(kavora_session_windows(windows, 4) == -1, "no windows listed before joining");
  Check(kavora_session_send(1, TEST_MESSAGE, 50, 1, &result) == 0, "no send before joining");
  Check(kavora_session_run(0) == -1, "no run before joining");
  Check(kavora_session_join("bad name!") == 0 && strstr(kavora_session_error(), "bad session name") != NULL,
        "a bad name is refused with its reason");
  Check(kavora_session_join("no-such-session") == 0 && strstr(kavora_session_error(), "no running") != NULL,
        "a session that is not running is refused with its reason");
  Check(kavora_session_register_message(TEST_MESSAGE, 99) == 0, "an unknown kind of data is refused");
}

static void TheHostsWindow(void) {
  char text[64];
  char shortText[4];
  kavora_window windows[64];
  int count;
  int listed = 0;
  int i;
  intptr_t result = 0;
  char buffer[8] = "-------";
  char* big;
  const kavora_window host = kavora_session_find_window("CTestHost", NULL);
  Check(host != 0, "the host's window is found by class");
  Check(kavora_session_find_window("CTestHost", "c host") == host, "and by class and title");
  Check(kavora_session_window_class(host, text, sizeof text) == 9 && strcmp(text, "CTestHost") == 0, "its class");
  Check(kavora_session_window_title(host, text, sizeof text) == 6 && strcmp(text, "c host") == 0, "its title");
  Check(kavora_session_window_class(host, shortText, sizeof shortText) == 9 && strcmp(shortText, "CTe") == 0,
        "a class cut to the buffer, its whole length returned");
  Check(kavora_session_window_title(0x7ABC, text, sizeof text) == -1, "no title of a window that is not there");
  count = kavora_session_windows(windows, 64);
  for (i = 0; i < count && i < 64; ++i) listed |= windows[i] == host;
  Check(count > 0 && listed, "the host's window is listed");
  windows[0] = windows[1] = 0;
  Check(kavora_session_windows(windows, -3) == count && windows[0] == 0, "a negative capacity takes no window");
  Check(kavora_session_windows(windows, 1) == count && windows[0] != 0 && windows[1] == 0, "a capacity of one, one");
  Check(kavora_session_send(host, TEST_MESSAGE, 50, 20, &result) == 1 && result == 27, "a send answers");
  Check(kavora_session_send(host, 0x0400 + 152, 50, 20, &result) == 0, "a message outside the table is refused");
  Check(kavora_session_send_buffer(host, BUFFER_MESSAGE, 0, buffer, 4, &result) == 1 && result == 4 &&
            memcmp(buffer, "host---", 8) == 0,
        "a returned buffer comes back, no longer than it went");
  big = (char*)calloc(TOO_LONG_A_BUFFER, 1);
  Check(big != NULL && kavora_session_send_buffer(host, BUFFER_MESSAGE, 0, big, TOO_LONG_A_BUFFER, &result) == 0 &&
            strstr(kavora_session_error(), "16 MiB") != NULL,
        "a buffer too long to cross is refused, not sent without it");
  free(big);
  Check(kavora_session_post(host, TEST_MESSAGE, 54, 33) == 1, "a post is queued");
  Check(kavora_session_post(host, BUFFER_MESSAGE, 0, (intptr_t)buffer) == 0, "a post with data is refused");
}

static void ItsOwnWindow(struct PeerState* state) {
  intptr_t result = 0;
  const kavora_window own = kavora_session_create_window("CTestPeer", "c peer", PeerProcedure, state);
  Check(own != 0, "a window of its own");
  Check(kavora_session_create_window("CTestPeer", "c peer", NULL, state) == 0, "no window without a procedure");
  Check(kavora_session_send(own, TEST_MESSAGE, 50, 4, &result) == 1 && result == 9, "a send to it calls it");
  Check(kavora_session_post(own, TEST_MESSAGE, 55, 0) == 1 && !state->posted, "a post to it waits");
  Check(kavora_session_run(0) == 1 && state->posted, "and runs in kavora_session_run");
}

static intptr_t LeavingProcedure(void* context, kavora_window window, uint32_t message, uintptr_t wparam,
                                 intptr_t lparam) {
  struct PeerState* state = (struct PeerState*)context;
  (void)window;
  (void)wparam;
  (void)lparam;
  if (message == 0x0002) state->destroyed = 1;
  if (message == 0x0010) kavora_session_leave();
  return 0;
}

static int LeaveOnClose(void) {
  struct PeerState state = {0, 0, 0};
  const time_t end = time(NULL) + 10;
  int ran = 0;
  Check(kavora_session_join(NULL) == 1, "joins the session");
  Check(kavora_session_create_window("CTestPeer", "c peer", LeavingProcedure, &state) != 0, "a window of its own");
  while (!state.destroyed && time(NULL) < end && (ran = kavora_session_run(1000)) >= 0) {
  }
  Check(state.destroyed, "leaving from its procedure destroys its window");
  Check(kavora_session_name() == NULL, "and the session is left");
  Check(kavora_session_run(0) == -1, "nothing runs after");
  return failures == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  struct PeerState state = {0, 0, 0};
  const time_t end = time(NULL) + 10;
  int ran = 0;
  if (argc > 1 && strcmp(argv[1], "leave-on-close") == 0) return LeaveOnClose();
  OutsideASession();
  Check(kavora_session_join(NULL) == 1 && kavora_session_name() != NULL, "joins the session KAVORA_SESSION names");
  Check(kavora_session_register_message(TEST_MESSAGE, KAVORA_DATA_VALUE) == 1 &&
            kavora_session_register_message(BUFFER_MESSAGE, KAVORA_DATA_RETURNED_BUFFER) == 1,
        "its messages are registered");
  Check(kavora_session_run(10) == 0, "with nothing to do the time passes");
  Check(kavora_session_register_message(TEST_MESSAGE, KAVORA_DATA_TEXT) == 0, "a conflicting registration is refused");
  TheHostsWindow();
  ItsOwnWindow(&state);
  while (!state.fromHost && time(NULL) < end && (ran = kavora_session_run(1000)) >= 0) {
  }
  Check(state.fromHost, "the host's send reached its window");
  while (ran >= 0 && time(NULL) < end) ran = kavora_session_run(1000);
  Check(ran == -1 && strstr(kavora_session_error(), "has ended") != NULL, "the session's end is told");
  kavora_session_leave();
  Check(state.destroyed, "leaving destroys its window");
  return failures == 0 ? 0 : 1;
}
