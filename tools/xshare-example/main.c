/* xshare-example: a small client of the shared-memory server through
 * xshare.h, built as a program outside the tree is, from the installed
 * headers and pkg-config alone:
 *
 *   cc main.c $(pkg-config --cflags --libs xshare kavora-session) -o xshare-example
 *
 * It joins the editor's session (--session NAME, else KAVORA_SESSION),
 * finds the server's window, registers it, and then allocates a block,
 * writes a line into it, reads it back, asks its size and frees it,
 * printing each answer. Exit code 0 when every step gave the answer the
 * server's protocol promises, 1 otherwise, 2 for bad usage. */
#include <kavora/session.h>
#include <kavora/xshare.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int Step(const char* what, long got, long expected) {
  printf("%-8s %ld\n", what, got);
  if (got != expected) fprintf(stderr, "xshare-example: %s answered %ld, not %ld\n", what, got, expected);
  return got == expected;
}

static int Run(void) {
  static const char line[] = "shared through XSHARESET.EXE";
  const XSHARE_LONG size = (XSHARE_LONG)sizeof line;
  char back[sizeof line] = {0};
  const kavora_window server = kavora_session_find_window(XSHARE_SERVER_CLASS, NULL);
  int16_t block;
  uint16_t handle;
  int ok;
  if (server == 0) {
    fprintf(stderr, "xshare-example: no %s window in the session\n", XSHARE_SERVER_CLASS);
    return 1;
  }
  ok = Step("init", XSHARE_INIT(server), 1);
  block = XSHARE_ALLOC(0, size);
  if (!Step("alloc", block > 0, 1)) return 1;
  handle = (uint16_t)block; /* a block handle is positive */
  ok = Step("write", XSHARE_WRITE(handle, (XSHARE_LONG)line, 0, size), size) && ok;
  ok = Step("read", XSHARE_READ(handle, (XSHARE_LONG)back, 0, size), size) && ok;
  printf("text     %s\n", back);
  ok = Step("same", memcmp(line, back, sizeof line) == 0, 1) && ok;
  ok = Step("size", XSHARE_SIZE(handle), size) && ok;
  ok = Step("free", XSHARE_FREE(handle), 1) && ok;
  return ok ? 0 : 1;
}

int main(int argc, char** argv) {
  const char* name = NULL;
  int code;
  if (argc == 3 && strcmp(argv[1], "--session") == 0) {
    name = argv[2];
  } else if (argc != 1 || getenv("KAVORA_SESSION") == NULL) {
    fprintf(stderr, "usage: xshare-example [--session NAME]   (else the session in KAVORA_SESSION)\n");
    return 2;
  }
  if (!kavora_session_join(name)) {
    fprintf(stderr, "xshare-example: %s\n", kavora_session_error());
    return 1;
  }
  code = Run();
  kavora_session_leave();
  return code;
}
