// make_sample_image OUT.bmp: writes the editor's sample picture.
#include <cstdio>

#include "resources/sample_image.h"

int main(int argc, char** argv) {
  // Exit code 2 means a wrong argument count and 1 a failed write; WriteSampleImage reports
  // success as 1, not 0.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.bmp\n", argc > 0 ? argv[0] : "make_sample_image");
    return 2;
  }
  if (kavora::WriteSampleImage(argv[1]) != 1) {
    std::fprintf(stderr, "make_sample_image: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
