/*
 * Keeps one flag, set only after a count was printed, so that clearing or finishing the line
 * writes nothing when none is showing.
 */
#include "tools/batch/batch_progress.h"

#include <unistd.h>

#include <cstdio>

namespace kavora::batch {
namespace {

bool shown = false;

}  // namespace

void ShowProgress(std::size_t done, std::size_t total) {
  if (isatty(STDERR_FILENO) != 1) return;
  std::fprintf(stderr, "\r%zu/%zu pictures", done, total);
  std::fflush(stderr);
  shown = true;
}

void ClearProgressLine() {
  // Returns to the first column, then erases to the line's end.
  if (shown) std::fputs("\r\033[K", stderr);
  shown = false;
}

void FinishProgressLine() {
  if (shown) std::fputs("\n", stderr);
  shown = false;
}

}  // namespace kavora::batch
