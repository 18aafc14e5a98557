// The icons of the three deliverables, 32 x 32 pixels drawn by code, each
// pixel 0xAARRGGBB (alpha 0 is transparent); the editor's is a drawing over
// that grid, so it is also drawn at other sizes, each at its own resolution:
//   KAVICON     the editor: a framed landscape with a red and black dashed
//               selection across it
//   HUETABICON  the gamma tables: three gamma curves on a grid
//   XSHAREICON  the shared-memory client: two blocks exchanging messages
#pragma once

#include <cstdint>
#include <vector>

namespace kavora {

inline constexpr int kIconSize = 32;
inline constexpr const char* kEditorIconName = "KAVICON";
inline constexpr const char* kHuetabIconName = "HUETABICON";
inline constexpr const char* kXshareIconName = "XSHAREICON";

// size x size pixels (32 for the resource KAVICON).
std::vector<std::uint32_t> EditorIconPixels(int size = kIconSize);
std::vector<std::uint32_t> HuetabIconPixels();
std::vector<std::uint32_t> XshareIconPixels();

}  // namespace kavora
