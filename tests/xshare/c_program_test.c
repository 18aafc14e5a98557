/* A C program that includes xshare.h alone and links libxshare.so, in no
 * session (none named, or one named that is not running): it loads, keeps
 * its status and value, every request goes nowhere, and nothing is
 * printed. Exit code 0 when each answer is as xshare.h says. */
#include <stdio.h>

#include "xshare/xshare.h"

static int failures = 0;

static void Expect(const char* what, long got, long expected) {
  if (got != expected) {
    fprintf(stderr, "%s: %ld, not %ld\n", what, got, expected);
    ++failures;
  }
}

int main(void) {
  Expect("STS_CHK before INIT", XSHARE_STS_CHK(), 0);
  Expect("GSTS_SET", XSHARE_GSTS_SET(3, 0x12345678), 1);
  Expect("INIT(0)", XSHARE_INIT(0), 0);
  Expect("LOCK without a server", XSHARE_LOCK(1), 0);
  /* A registered window that cannot be reached: the answer is the last. */
  Expect("INIT(9)", XSHARE_INIT(9), 3);
  Expect("SIZE", XSHARE_SIZE(1), 0x12345678);
  Expect("WEP", WEP(0), 1);
  return failures == 0 ? 0 : 1;
}
