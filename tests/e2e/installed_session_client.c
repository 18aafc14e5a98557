/* A program outside the tree, built only from the installed headers and
 * the flags pkg-config gives, that takes part in a running session
 * (KAVORA_SESSION):
 *   write        joins, registers the editor's capture service as it
 *                crosses (<kavora/editor.h>) and the server window, and
 *                writes 1 MiB into a new block; prints the block's number
 *   read BLOCK   never joins or registers anything itself: reads the
 *                block back through the server the session has
 *                registered and checks every byte
 *   setwin       D_CFUNCSETWIN(5, 6, 7) to the window registered with
 *                HUETAB in the session
 * Exit code 0 when every step gave what it should. */
#include <kavora/editor.h>
#include <kavora/huetab.h>
#include <kavora/session.h>
#include <kavora/xshare.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define BLOCK_BYTES (1024L * 1024L)

static unsigned char* Pattern(void) {
  unsigned char* bytes = malloc(BLOCK_BYTES);
  long i;
  for (i = 0; bytes != NULL && i < BLOCK_BYTES; ++i) bytes[i] = (unsigned char)((i * 131 + 7) ^ (i >> 12));
  return bytes;
}

static int Fail(const char* what) {
  fprintf(stderr, "installed_session_client: %s\n", what);
  return 1;
}

static int Write(void) {
  unsigned char* bytes = Pattern();
  kavora_window server;
  int16_t block;
  int32_t written;
  if (bytes == NULL) return Fail("no memory");
  if (!kavora_session_join(NULL)) return Fail(kavora_session_error());
  if (!KAVORA_REGISTER_CAPTURE_SERVICE()) return Fail(kavora_session_error());
  server = kavora_session_find_window(XSHARE_SERVER_CLASS, NULL);
  if (server == 0) return Fail("no server window in the session");
  if (XSHARE_INIT(server) != 1) return Fail("XSHARE_INIT did not answer 1");
  block = XSHARE_ALLOC(0, BLOCK_BYTES);
  if (block <= 0) return Fail("XSHARE_ALLOC gave no block");
  written = XSHARE_WRITE(block, (XSHARE_LONG)bytes, 0, BLOCK_BYTES);
  free(bytes);
  if (written != BLOCK_BYTES) return Fail("XSHARE_WRITE did not write 1 MiB");
  printf("%d\n", block);
  return 0;
}

static int Read(int block) {
  unsigned char* expected = Pattern();
  unsigned char* bytes = calloc(BLOCK_BYTES, 1);
  int same;
  if (expected == NULL || bytes == NULL) return Fail("no memory");
  if (XSHARE_SIZE((uint16_t)block) != BLOCK_BYTES) return Fail("XSHARE_SIZE is not 1 MiB");
  if (XSHARE_READ((uint16_t)block, (XSHARE_LONG)bytes, 0, BLOCK_BYTES) != BLOCK_BYTES) {
    return Fail("XSHARE_READ did not read 1 MiB");
  }
  same = memcmp(bytes, expected, BLOCK_BYTES) == 0;
  free(bytes);
  free(expected);
  return same ? 0 : Fail("the bytes read back differ from those written");
}

int main(int argc, char** argv) {
  if (argc == 2 && strcmp(argv[1], "write") == 0) return Write();
  if (argc == 3 && strcmp(argv[1], "read") == 0) return Read(atoi(argv[2]));
  if (argc == 2 && strcmp(argv[1], "setwin") == 0) {
    return D_CFUNCSETWIN(5, 6, 7) == 1 ? 0 : Fail("D_CFUNCSETWIN found no registered window");
  }
  return Fail("usage: installed_session_client write | read BLOCK | setwin");
}
