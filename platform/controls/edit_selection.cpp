/*
 * Turns key moves and pixel positions into caret offsets. MoveCaret lets TargetOf find the
 * destination from the selection as it still stands, then passes it to PlaceCaret, where extend
 * decides whether the anchor follows.
 */
#include "platform/controls/edit_selection.h"

#include <algorithm>

#include "platform/controls/edit_text.h"

namespace win {
namespace {

std::size_t TargetOf(const EditSelection& selection, std::string_view text, CaretMove move, bool extend) {
  switch (move) {
    case CaretMove::Left:
      // Collapsing is the whole move: with 2 to 5 selected, Left goes to 2 and not one character
      // further.
      if (!extend && HasSelection(selection)) return SelectionStart(selection);
      return PreviousCharBoundary(text, selection.caret);
    case CaretMove::Right:
      if (!extend && HasSelection(selection)) return SelectionEnd(selection);
      return NextCharBoundary(text, selection.caret);
    case CaretMove::Home: return 0;
    case CaretMove::End: return text.size();
  }
  return selection.caret;
}

}  // namespace

void MoveCaret(EditSelection& selection, std::string_view text, CaretMove move, bool extend) {
  PlaceCaret(selection, TargetOf(selection, text, move, extend), extend);
}

void PlaceCaret(EditSelection& selection, std::size_t pos, bool extend) {
  selection.caret = pos;
  if (!extend) selection.anchor = pos;
}

void ClampSelection(EditSelection& selection, std::string_view text) {
  selection.caret = std::min(selection.caret, text.size());
  selection.anchor = std::min(selection.anchor, text.size());
}

std::size_t OffsetNearestX(const std::vector<int>& edges, const std::vector<std::size_t>& boundaries, int x) {
  if (edges.empty()) return 0;
  auto after = std::lower_bound(edges.begin(), edges.end(), x);
  if (after == edges.end()) return boundaries.back();
  std::size_t index = static_cast<std::size_t>(after - edges.begin());
  // The nearest edge is the first one at or after x, or the one before it. With edges 0, 8 and 16,
  // x = 11 goes to 8, while 12 is a tie and goes to 16.
  if (index > 0 && x - edges[index - 1] < *after - x) --index;
  return boundaries[index];
}

}  // namespace win
