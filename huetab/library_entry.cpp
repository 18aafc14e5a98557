// The library's exit entry. Loading needs no set-up: the curves are
// constant data and the registered window starts at 0.
#include <cstdint>

#include "huetab/huetab.h"

std::int16_t WEP(std::int16_t /*exitCode*/) { return 1; }
