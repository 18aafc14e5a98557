// The icons of the three deliverables, 32 x 32 pixels drawn by code, each
// pixel 0xAARRGGBB (alpha 0 is transparent):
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

std::vector<std::uint32_t> EditorIconPixels();
std::vector<std::uint32_t> HuetabIconPixels();
std::vector<std::uint32_t> XshareIconPixels();

}  // namespace kavora
