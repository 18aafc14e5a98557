// The progress line of the many-files form: "12/1000 pictures" on standard
// error, rewritten in place, only when standard error is a terminal.
#pragma once

#include <cstddef>

namespace kavora::batch {

// Shows the count, replacing the line shown before.
void ShowProgress(std::size_t done, std::size_t total);
// Removes a shown line, so that a message takes its place.
void ClearProgressLine();
// Leaves a shown line as it stands and ends it.
void FinishProgressLine();

}  // namespace kavora::batch
