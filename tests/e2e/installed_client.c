/* A program outside the tree, built only from the installed headers and
 * the flags pkg-config gives for the installed libraries: it calls the
 * libraries and checks their answers. Exit code 0 when every check held. */
#include <kavora/huetab.h>
#include <kavora/xshare.h>
#include <stdio.h>
#include <string.h>

static int failures = 0;

static void Check(int holds, const char* what) {
  if (!holds) {
    fprintf(stderr, "installed_client: %s\n", what);
    ++failures;
  }
}

static void CheckGammaTable(void) {
  static const uint16_t start300[8] = {0, 40, 51, 58, 64, 69, 73, 77};
  HuetabGammaTableRecord table;
  memset(&table, 0xAB, sizeof table);
  Check(sizeof table == 769 * sizeof(uint16_t), "the record is 769 words");
  Check(D_GETGAMMATB(100, &table) == 0, "D_GETGAMMATB(100) refuses");
  Check(table.type == 0xABAB, "a refused call leaves the record alone");
  Check(D_GETGAMMATB(300, &table) == 1, "D_GETGAMMATB(300) succeeds");
  Check(table.type == HUETAB_BRIGHTEN, "gamma 3.00 brightens");
  Check(memcmp(table.red, start300, sizeof start300) == 0, "gamma 3.00 begins 0, 40, 51, 58, 64, 69, 73, 77");
  Check(table.red[64] == 161 && table.red[128] == 203 && table.red[192] == 232, "gamma 3.00 at 64, 128, 192");
  Check(memcmp(table.red, table.green, sizeof table.red) == 0 && memcmp(table.red, table.blue, sizeof table.red) == 0,
        "the three tables are the same");
  Check(D_GETGAMMATB(95, &table) == 1 && table.type == HUETAB_DARKEN && table.red[128] == 123, "gamma 0.95");
  Check(M_CFUNCINIT(0) == 1 && D_CFUNCTBGET(NULL) == 0, "no registered window, nothing forwarded");
  Check(WEP(0) == 1, "WEP");
}

/* Without a server window registered every request goes nowhere. */
static void CheckSharedMemoryClient(void) {
  Check(XSHARE_INIT(0) == 0, "XSHARE_INIT(0) registers no server");
  Check(XSHARE_STS_CHK() == 0 && XSHARE_LOCK(1) == 0, "no server, no answer");
}

int main(void) {
  CheckGammaTable();
  CheckSharedMemoryClient();
  if (failures == 0) puts("installed_client: every check held");
  return failures == 0 ? 0 : 1;
}
