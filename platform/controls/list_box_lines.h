// The lines of a list box, packed: every line's text one after another in
// one buffer, with the end of each line. A line costs its bytes and one
// offset, so a list box of tens of thousands of short lines (the debug
// log) stays small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win {

class ListBoxLines {
 public:
  std::size_t size() const { return ends_.size(); }
  std::string_view operator[](std::size_t index) const;
  // index at most size().
  void Insert(std::size_t index, std::string_view text);
  // index below size().
  void Erase(std::size_t index);
  void Clear();

 private:
  std::size_t Begin(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }

  std::string bytes_;
  std::vector<std::uint32_t> ends_;  // ends_[i]: where line i ends in bytes_
};

}  // namespace win
