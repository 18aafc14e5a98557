// The text block of a text command combined into the current image.
#pragma once

namespace kavora {

// Combines the document's floating region (the drawn text block) into the
// current image at the selection's origin by text mode t with parameter p
// (CombineTextBlock), over the selection clipped to the image, which also
// becomes the selection's (and its outline's) size. Frees the floating
// region and its preview. 0 without a current image or a floating region.
int CompositeTextBlock(int t, int p);

}  // namespace kavora
