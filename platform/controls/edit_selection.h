// Caret and selection of a one-line edit control, and the caret moves of
// the keyboard and the mouse. The selection runs between the anchor (where
// it was started) and the caret; both are byte offsets on character
// boundaries of the text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace win {

struct EditSelection {
  std::size_t caret = 0;   // where typing goes and the caret is drawn
  std::size_t anchor = 0;  // the other end of the selection; == caret when none
};

enum class CaretMove { Left, Right, Home, End };

inline bool HasSelection(const EditSelection& s) { return s.caret != s.anchor; }
inline std::size_t SelectionStart(const EditSelection& s) { return s.caret < s.anchor ? s.caret : s.anchor; }
inline std::size_t SelectionEnd(const EditSelection& s) { return s.caret < s.anchor ? s.anchor : s.caret; }

// Moves the caret; with extend the anchor stays (Shift held), without it
// the selection collapses: Left and Right first collapse an existing
// selection to its start or end.
void MoveCaret(EditSelection& selection, std::string_view text, CaretMove move, bool extend);

// Puts caret and anchor at pos (or only the caret, with extend).
void PlaceCaret(EditSelection& selection, std::size_t pos, bool extend);

// Keeps both ends within the text after it changed.
void ClampSelection(EditSelection& selection, std::string_view text);

// The boundary nearest to x, given the x of every boundary (edges[i] is the
// x of the i-th boundary, boundaries[i] its byte offset, both ascending).
std::size_t OffsetNearestX(const std::vector<int>& edges, const std::vector<std::size_t>& boundaries, int x);

}  // namespace win
