/*
 * Keeps the joined text and the end offsets in step: inserting or removing a line shifts all later
 * ends by its length.
 */
#include "platform/controls/list_box_lines.h"

namespace win {

// The view points into the shared buffer, so use it before the next change to the lines.
std::string_view ListBoxLines::operator[](std::size_t index) const {
  const std::size_t begin = Begin(index);
  return std::string_view(bytes_).substr(begin, ends_[index] - begin);
}

void ListBoxLines::Insert(std::size_t index, std::string_view text) {
  const std::size_t at = Begin(index);
  bytes_.insert(at, text);
  const auto length = static_cast<std::uint32_t>(text.size());
  // The new line starts out empty, then the loop adds the length: "xy" inserted at 1 turns ends 3,
  // 5 into 3, 3, 5 and then 3, 5, 7.
  ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(index), static_cast<std::uint32_t>(at));
  for (std::size_t i = index; i < ends_.size(); ++i) ends_[i] += length;
}

void ListBoxLines::Erase(std::size_t index) {
  const std::size_t begin = Begin(index);
  const std::uint32_t length = ends_[index] - static_cast<std::uint32_t>(begin);
  bytes_.erase(begin, length);
  ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::size_t i = index; i < ends_.size(); ++i) ends_[i] -= length;
}

void ListBoxLines::Clear() {
  bytes_.clear();
  ends_.clear();
}

}  // namespace win
