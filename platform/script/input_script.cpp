/*
 * Parses input scripts into checked steps without running them. ParseInputScript walks the text
 * line by line and gives each line that holds a step to a fresh LineParser, which picks a handler
 * by the lower-cased verb and fills one ScriptStep; handlers return an error message, empty for
 * success. The first error drops the steps gathered so far and names file and line. Steps copy
 * their strings, so the result outlives the text, whereas words and arguments are views into it.
 * LoadInputScript puts the reading of the file, with its size limit, in front.
 */
#include "platform/script/input_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "platform/kernel/files.h"
#include "platform/session/messages.h"
#include "platform/text/code_page_width.h"

namespace win {
namespace {

// Longest wait a script may ask for in one step: ten minutes.
constexpr UINT kMaxWait = 600000;
// Most wheel notches one step may turn.
constexpr long kMaxWheelNotches = 100;

struct NamedKey {
  std::string_view name;
  UINT code;
};

// Names are in lower case because ScriptKeyCode lowers the script's word before comparing; an
// entry with a capital would never match.
constexpr std::array<NamedKey, 12> kNamedKeys{{
    {"tab", VK_TAB},
    {"enter", VK_RETURN},
    {"esc", VK_ESCAPE},
    {"up", VK_UP},
    {"down", VK_DOWN},
    {"left", VK_LEFT},
    {"right", VK_RIGHT},
    {"home", VK_HOME},
    {"end", VK_END},
    {"backspace", VK_BACK},
    {"delete", VK_DELETE},
    {"space", VK_SPACE},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Counting '\r' as blank lets files with CRLF line ends parse: the '\r' left at the end of a line
// is skipped or trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One line split into words, remembering where each word starts so that
// steps taking "the rest of the line" can cut it out verbatim.
struct Words {
  std::vector<std::string_view> items;
  std::vector<std::size_t> starts;
};

// items and starts grow together, so items[i] begins at offset starts[i]. For "key  up" the words
// are "key" at 0 and "up" at 5.
Words SplitWords(std::string_view line) {
  Words words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    words.items.push_back(line.substr(start, i - start));
    words.starts.push_back(start);
  }
  return words;
}

// Cuts from the original line, so blanks between words survive and only trailing ones go: in "type
// a  b " index 1 gives "a  b". An index past the last word gives an empty view, which callers read
// as nothing given.
std::string_view RestOfLine(std::string_view line, const Words& words, std::size_t index) {
  if (index >= words.items.size()) return {};
  std::string_view rest = line.substr(words.starts[index]);
  while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
  return rest;
}

// Words of a step that does not take the rest of the line, without a
// trailing comment.
std::vector<std::string_view> WithoutComment(const Words& words) {
  std::vector<std::string_view> out;
  for (std::string_view w : words.items) {
    // SplitWords yields no empty words, so front() is valid. A '#' inside a word, as in "a#b",
    // does not start a comment.
    if (w.front() == '#') break;
    out.push_back(w);
  }
  return out;
}

bool ValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    // A decoding failure shows as U+FFFD after a single byte of 0x80 or more. U+FFFD written in
    // the text itself takes three bytes (EF BF BD), so pos moves further and the text still
    // passes.
    if (DecodeUtf8(text, pos) == 0xFFFD && pos == start + 1 && static_cast<unsigned char>(text[start]) >= 0x80)
      return false;
  }
  return true;
}

class LineParser {
 public:
  LineParser(std::string_view line, int number, SIZE screen) : line_(line), screen_(screen) { step_.line = number; }

  // Returns an error message, or empty with the parsed step in step().
  std::string Parse() {
    Words words = SplitWords(line_);
    // The line must hold at least one word that is not a comment, or front() here and the erase
    // below would have nothing to work on; ParseInputScript skips the other lines.
    std::string verb = Lower(words.items.front());
    // These steps branch off before comments are cut, because a '#' is part of their text: "type
    // #1" types "#1".
    if (verb == "type") return RestOfLineText(ScriptAction::Type, words, "type needs text", "text");
    if (verb == "drop") return RestOfLineText(ScriptAction::Drop, words, "drop needs a file name", "file name");
    if (verb == "expect-window" || verb == "expect-no-window") return ParseExpect(verb, words);
    args_ = WithoutComment(words);
    args_.erase(args_.begin());
    if (verb == "move") return Points(ScriptAction::Move, 1, false);
    if (verb == "down") return Points(ScriptAction::Down, 1, true);
    if (verb == "up") return Points(ScriptAction::Up, 1, true);
    if (verb == "click") return Points(ScriptAction::Click, 1, true);
    if (verb == "dblclick") return Points(ScriptAction::DoubleClick, 1, false);
    if (verb == "drag") return Points(ScriptAction::Drag, 2, false);
    if (verb == "wheel") return ParseWheel();
    if (verb == "key") return ParseKey();
    if (verb == "wait") return ParseWait();
    if (verb == "idle") return NoArguments(ScriptAction::Idle);
    if (verb == "quit") return NoArguments(ScriptAction::Quit);
    if (verb == "screenshot") return ParseScreenshot();
    return "unknown step '" + std::string(words.items.front()) + "'";
  }

  const ScriptStep& step() const { return step_; }

 private:
  std::string Number(std::string_view word, long low, long high, long& value) {
    // from_chars takes neither leading blanks nor a plus sign, and the end check refuses
    // leftovers, so "+5" and "12px" both fail. A value too large for long gets the same message.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return "'" + std::string(word) + "' is not a number";
    if (value < low || value > high)
      return std::to_string(value) + " is outside " + std::to_string(low) + ".." + std::to_string(high);
    return {};
  }

  std::string Point(std::size_t index, POINT& point) {
    long x = 0, y = 0;
    // The last valid coordinate is one below the size: on a screen 640 wide, x runs from 0 to 639.
    if (std::string e = Number(args_[index], 0, screen_.cx - 1, x); !e.empty()) return "x: " + e;
    if (std::string e = Number(args_[index + 1], 0, screen_.cy - 1, y); !e.empty()) return "y: " + e;
    point = {static_cast<LONG>(x), static_cast<LONG>(y)};
    return {};
  }

  // count is the number of points, so needed is 2 or 4 words. With buttonAllowed one more may
  // follow: "click 10 20 right" leaves 3 words in args_, equal to most, and the last is read as
  // the button. Without it the step keeps its default, left.
  std::string Points(ScriptAction action, std::size_t count, bool buttonAllowed) {
    step_.action = action;
    std::size_t needed = 2 * count;
    std::size_t most = needed + (buttonAllowed ? 1 : 0);
    if (args_.size() < needed || args_.size() > most)
      return "expected " + std::to_string(needed) + " coordinates" + (buttonAllowed ? " and an optional button" : "");
    if (std::string e = Point(0, step_.point); !e.empty()) return e;
    if (count == 2)
      if (std::string e = Point(2, step_.end); !e.empty()) return e;
    if (args_.size() == most && buttonAllowed) {
      std::string button = Lower(args_.back());
      if (button == "right") step_.button = ScriptButton::Right;
      else if (button != "left") return "button must be left or right, not '" + std::string(args_.back()) + "'";
    }
    return {};
  }

  std::string ParseKey() {
    step_.action = ScriptAction::Key;
    if (args_.empty()) return "key needs a key name";
    step_.virtualKey = ScriptKeyCode(args_[0]);
    if (step_.virtualKey == 0) return "unknown key '" + std::string(args_[0]) + "'";
    for (std::size_t i = 1; i < args_.size(); ++i) {
      std::string mod = Lower(args_[i]);
      // Picks the flag the word stands for, so one path handles the three modifiers in any order;
      // a flag already set means the word was repeated.
      bool* flag = mod == "shift" ? &step_.shift : mod == "ctrl" ? &step_.ctrl : mod == "alt" ? &step_.alt : nullptr;
      if (flag == nullptr) return "unknown modifier '" + std::string(args_[i]) + "' (shift, ctrl, alt)";
      if (*flag) return "modifier '" + mod + "' given twice";
      *flag = true;
    }
    return {};
  }

  std::string ParseWheel() {
    step_.action = ScriptAction::Wheel;
    if (args_.size() != 3) return "wheel needs X Y and a number of notches";
    if (std::string e = Point(0, step_.point); !e.empty()) return e;
    long notches = 0;
    if (std::string e = Number(args_[2], -kMaxWheelNotches, kMaxWheelNotches, notches); !e.empty())
      return "notches: " + e;
    if (notches == 0) return "notches: 0 turns nothing";
    step_.notches = static_cast<int>(notches);
    return {};
  }

  std::string ParseWait() {
    step_.action = ScriptAction::Wait;
    if (args_.size() != 1) return "wait needs one number of milliseconds";
    long ms = 0;
    if (std::string e = Number(args_[0], 0, kMaxWait, ms); !e.empty()) return "wait: " + e;
    step_.milliseconds = static_cast<UINT>(ms);
    return {};
  }

  std::string ParseScreenshot() {
    step_.action = ScriptAction::Screenshot;
    if (args_.size() != 1) return "screenshot needs one file name (without blanks)";
    std::string name(args_[0]);
    // At least five characters, so that ".png" with no name before it is refused; the ending may
    // be in any letter case.
    if (name.size() < 5 || Lower(name.substr(name.size() - 4)) != ".png") return "screenshot file must end in .png";
    step_.text = name;
    return {};
  }

  std::string NoArguments(ScriptAction action) {
    step_.action = action;
    return args_.empty() ? std::string() : "this step takes no arguments";
  }

  // type and drop: the rest of the line, valid UTF-8, is the step's text.
  std::string RestOfLineText(ScriptAction action, const Words& words, const char* missing, const char* what) {
    step_.action = action;
    std::string_view text = RestOfLine(line_, words, 1);
    if (text.empty()) return missing;
    if (!ValidUtf8(text)) return std::string(what) + " is not valid UTF-8";
    step_.text = std::string(text);
    return {};
  }

  std::string ParseExpect(const std::string& verb, const Words& words) {
    step_.action = verb == "expect-window" ? ScriptAction::ExpectWindow : ScriptAction::ExpectNoWindow;
    if (words.items.size() < 2) return verb + " needs a window class";
    step_.text = std::string(words.items[1]);
    // The class is a single word and the title is all that follows it. Without one, step_.title
    // stays unset and the player compares the class alone.
    std::string_view title = RestOfLine(line_, words, 2);
    if (!title.empty()) {
      if (!ValidUtf8(title)) return "title is not valid UTF-8";
      step_.title = std::string(title);
    }
    return {};
  }

  std::string_view line_;
  SIZE screen_;
  ScriptStep step_;
  std::vector<std::string_view> args_;
};

bool IsCommentOrBlank(std::string_view line) {
  auto first = std::find_if(line.begin(), line.end(), [](char c) { return !IsBlank(c); });
  return first == line.end() || *first == '#';
}

}  // namespace

UINT ScriptKeyCode(std::string_view name) {
  std::string key = Lower(name);
  // Letters and digits have their upper-case ASCII code as virtual key: "a" gives 0x41, "7" gives
  // 0x37. A lone "f" is caught here as a letter, which is why the function key test wants a second
  // character.
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
    return static_cast<UINT>(std::toupper(static_cast<unsigned char>(key[0])));
  if (key.size() >= 2 && key[0] == 'f') {
    int n = 0;
    auto [end, ec] = std::from_chars(key.data() + 1, key.data() + key.size(), n);
    // "f12" gives VK_F1 + 11. "f13" and "fx" fall through to the named keys and end as 0, the
    // value ParseKey reports as an unknown key.
    if (ec == std::errc() && end == key.data() + key.size() && n >= 1 && n <= 12)
      return VK_F1 + static_cast<UINT>(n - 1);
  }
  for (const NamedKey& k : kNamedKeys)
    if (k.name == key) return k.code;
  return 0;
}

ScriptParseResult ParseInputScript(std::string_view text, std::string_view fileName, SIZE screen) {
  ScriptParseResult result;
  result.script.fileName = std::string(fileName);
  int number = 0;
  std::size_t pos = 0;
  // The <= makes an empty text, or what follows a final newline, count as one last blank line.
  // When no newline is left, end is text.size() and pos moves beyond it, which ends the loop.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    ++number;
    pos = end + 1;
    if (IsCommentOrBlank(line)) continue;
    LineParser parser(line, number, screen);
    if (std::string error = parser.Parse(); !error.empty()) {
      result.script.steps.clear();
      result.error = std::string(fileName) + ":" + std::to_string(number) + ": " + error;
      return result;
    }
    result.script.steps.push_back(parser.step());
  }
  return result;
}

namespace {

constexpr const char* kCannotRead = "cannot read the script";

// The whole script file into text; why it cannot be a script, or empty.
// Only a regular file is opened (a FIFO or a device is refused at once),
// and reading stops one chunk past the limit, so an endless file costs no
// more than that.
std::string ReadScriptFile(const std::string& path, std::string& text) {
  HFILE file = OpenRegularFileToRead(path.c_str());
  if (file == HFILE_ERROR) return kCannotRead;
  std::string message;
  char chunk[64 * 1024];
  for (;;) {
    const long got = _lread(file, chunk, sizeof chunk);
    if (got < 0) {
      message = kCannotRead;
      break;
    }
    text.append(chunk, static_cast<std::size_t>(got));
    // Checked after appending: exactly 16 MiB passes, one byte more is refused.
    if (text.size() > kMaxInputScriptBytes) {
      message = "the script is larger than " + std::to_string(kMaxInputScriptBytes >> 20) + " MiB";
      break;
    }
    if (static_cast<std::size_t>(got) < sizeof chunk) break;  // end of file
  }
  _lclose(file);
  return message;
}

}  // namespace

ScriptParseResult LoadInputScript(const std::string& path, SIZE screen) {
  std::string text;
  if (std::string message = ReadScriptFile(path, text); !message.empty()) {
    ScriptParseResult result;
    result.error = path + ":0: " + message;
    return result;
  }
  return ParseInputScript(text, path, screen);
}

}  // namespace win
