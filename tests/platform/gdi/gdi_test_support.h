// A fresh object table and a small surface with a context over all of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"

namespace win {

class SurfaceTest : public ::testing::Test {
 protected:
  explicit SurfaceTest(int width = 16, int height = 12, std::uint32_t fill = 0x00FFFFFF)
      : surface_(MakeSurface(width, height, fill)) {
    dc_ = CreateSurfaceDC(&surface_, {0, 0}, {SurfaceBounds(surface_)});
  }
  ~SurfaceTest() override { DeleteSurfaceDC(dc_); }

  std::uint32_t At(int x, int y) const { return surface_.At(x, y); }
  // Pixels of the surface that differ from `background`.
  int CountNot(std::uint32_t background) const {
    int n = 0;
    for (std::uint32_t p : surface_.pixels) n += p != background;
    return n;
  }

  ScopedGdiTable table_;
  Surface surface_;
  HDC dc_ = 0;
};

}  // namespace win
