// Where the line of an edit control stands in its client area: centred
// text (ES_CENTER) stands in the middle while it fits, and otherwise, like
// left-aligned text, scrolls horizontally so that the caret stays in view
// (ES_AUTOHSCROLL), jumping by a third of the width at a time as the
// platform's edit fields do.
#pragma once

namespace win {

// The new scroll offset (pixels of text hidden at the left) that shows the
// caret at caretX (text coordinates) in a view visibleWidth wide.
int ScrollToShowCaret(int scroll, int caretX, int textWidth, int visibleWidth);

// The x of the text's start in the view.
int TextOriginX(int scroll, int textWidth, int visibleWidth, bool centred);

}  // namespace win
