#include "platform/process/command_line.h"

namespace win {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads a run of backslashes at commandLine[pos] and what it means before a
// possible quote; advances pos past the run and past a quote it escapes.
// Returns true when the run ended in an unescaped quote (a quote toggle).
bool ReadBackslashes(std::string_view commandLine, std::size_t& pos, std::string& word) {
  std::size_t count = 0;
  while (pos < commandLine.size() && commandLine[pos] == '\\') {
    ++count;
    ++pos;
  }
  if (pos >= commandLine.size() || commandLine[pos] != '"') {
    word.append(count, '\\');
    return false;
  }
  word.append(count / 2, '\\');
  if (count % 2 == 1) {
    word.push_back('"');
    ++pos;
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (true) {
    while (pos < commandLine.size() && IsBlank(commandLine[pos])) ++pos;
    if (pos >= commandLine.size()) break;
    std::string word;
    bool quoted = false;
    while (pos < commandLine.size() && (quoted || !IsBlank(commandLine[pos]))) {
      char c = commandLine[pos];
      if (c == '\\') {
        if (ReadBackslashes(commandLine, pos, word)) {
          quoted = !quoted;
          ++pos;
        }
      } else if (c == '"') {
        quoted = !quoted;
        ++pos;
      } else {
        word.push_back(c);
        ++pos;
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string QuoteArgument(std::string_view argument) {
  bool plain = !argument.empty();
  for (char c : argument) {
    if (IsBlank(c) || c == '"' || c == '\\') plain = false;
  }
  if (plain) return std::string(argument);
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, '\\');
  quoted.push_back('"');
  return quoted;
}

}  // namespace win
