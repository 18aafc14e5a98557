// The panel refresh notice: after a command changed the image, the open
// colour distribution windows are told to count again.
#pragma once

namespace kavora {

// The WM_COMMAND numbers of the notice, one per distribution window.
inline constexpr int kRgbDistributionRefresh = 5491;
inline constexpr int kYshDistributionRefresh = 5591;

// WM_COMMAND 5491 and 5591 to the open distribution windows; 1.
int NotifyPanels();

}  // namespace kavora
