/* huetab-peer-example: a peer of the editor's session that owns a window
 * and receives the requests HUETAB forwards to it. Built from the
 * installed headers and pkg-config alone:
 *
 *   cc main.c $(pkg-config --cflags --libs huetab kavora-session) -o huetab-peer-example
 *
 * It joins the session (--session NAME, else KAVORA_SESSION), creates a
 * top-level window of class "HuetabPeer" whose procedure is the function
 * below, registers it with M_CFUNCINIT, prints "ready", and then prints
 * each forwarded request as it arrives, until D_CFUNCSETWIN's two messages
 * have come (another program's D_CFUNCSETWIN(w1, w2, w3) prints "40 w2 w3"
 * and "41 w1"). Exit code 0 then, 1 when the session ends or ten seconds
 * pass first, 2 for bad usage. */
#include <kavora/huetab.h>
#include <kavora/session.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

struct Received {
  int pair; /* the word pair (wParam 40) came */
  int word; /* and after it the word (wParam 41) */
};

static intptr_t PeerProcedure(void* context, kavora_window window, uint32_t message, uintptr_t wparam,
                              intptr_t lparam) {
  struct Received* received = (struct Received*)context;
  (void)window;
  if (message != HUETAB_FORWARD_MESSAGE) return 0;
  if (wparam == HUETAB_FORWARD_WORD_PAIR && lparam != 0) {
    const uint16_t* words = (const uint16_t*)lparam; /* a copy, valid during this call */
    printf("40 %u %u\n", (unsigned)words[0], (unsigned)words[1]);
    received->pair = 1;
  } else if (wparam == HUETAB_FORWARD_WORD) {
    printf("41 %ld\n", (long)lparam);
    received->word = received->pair;
  } else if (wparam == HUETAB_FORWARD_BUFFER) {
    printf("42 %#lx\n", (unsigned long)lparam);
  }
  fflush(stdout);
  return 1;
}

int main(int argc, char** argv) {
  struct Received received = {0, 0};
  const time_t end = time(NULL) + 10;
  kavora_window window;
  const char* name = NULL;
  if (argc == 3 && strcmp(argv[1], "--session") == 0) {
    name = argv[2];
  } else if (argc != 1 || getenv("KAVORA_SESSION") == NULL) {
    fprintf(stderr, "usage: huetab-peer-example [--session NAME]   (else the session in KAVORA_SESSION)\n");
    return 2;
  }
  if (!kavora_session_join(name)) {
    fprintf(stderr, "huetab-peer-example: %s\n", kavora_session_error());
    return 1;
  }
  window = kavora_session_create_window("HuetabPeer", "huetab peer", PeerProcedure, &received);
  if (window == 0) {
    fprintf(stderr, "huetab-peer-example: %s\n", kavora_session_error());
    return 1;
  }
  M_CFUNCINIT(window);
  puts("ready");
  fflush(stdout);
  while (!received.word && time(NULL) < end) {
    if (kavora_session_run(500) < 0) {
      fprintf(stderr, "huetab-peer-example: %s\n", kavora_session_error());
      return 1;
    }
  }
  M_CFUNCINIT(0);
  kavora_session_leave();
  return received.word ? 0 : 1;
}
