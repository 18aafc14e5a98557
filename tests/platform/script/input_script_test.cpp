#include "platform/script/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/session/messages.h"
#include "tests/common/bmp_builder.h"

namespace win {
namespace {

namespace fs = std::filesystem;

// Valid coordinates run from 0 to 639 and from 0 to 479, the ranges the error texts below quote.
constexpr SIZE kScreen{640, 480};

ScriptParseResult Parse(std::string_view text) { return ParseInputScript(text, "demo.txt", kScreen); }

TEST(InputScript, ParsesEveryStepKind) {
  ScriptParseResult r = Parse(
      "# a comment\n"
      "\n"
      "move 10 20\n"
      "down 1 2 right\n"
      "up 1 2\n"
      "click 639 479 left   # trailing comment\n"
      "dblclick 5 6\n"
      "drag 1 2 30 40\n"
      "wheel 5 6 -3\n"
      "key tab shift ctrl\n"
      "key F12\n"
      "key q alt\n"
      "type 画像 # not a comment\n"
      "wait 300\n"
      "idle\n"
      "screenshot out/a.PNG\n"
      "expect-window KavMainWClass Kavorama（Version 3.01）\n"
      "expect-no-window tty\n"
      "quit\n"
      "drop my pictures/画像 #1.bmp\n");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& s = r.script.steps;
  // Twenty lines less the comment and the blank one. Each remaining line gives one step, so s[n]
  // comes from line n + 3.
  ASSERT_EQ(s.size(), 18u);
  EXPECT_EQ(s[0].action, ScriptAction::Move);
  // Comment and blank lines yield no step but still count, so that line numbers match what an
  // editor shows.
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[0].point.x, 10);
  EXPECT_EQ(s[0].point.y, 20);
  EXPECT_EQ(s[1].button, ScriptButton::Right);
  // The up step names no button; left is the default.
  EXPECT_EQ(s[2].button, ScriptButton::Left);
  // The last column and row of the screen are still inside.
  EXPECT_EQ(s[3].point.x, 639);
  EXPECT_EQ(s[4].action, ScriptAction::DoubleClick);
  EXPECT_EQ(s[5].end.x, 30);
  EXPECT_EQ(s[5].end.y, 40);
  EXPECT_EQ(s[6].action, ScriptAction::Wheel);
  EXPECT_EQ(s[6].notches, -3);
  EXPECT_EQ(s[7].virtualKey, VK_TAB);
  EXPECT_TRUE(s[7].shift && s[7].ctrl && !s[7].alt);
  EXPECT_EQ(s[8].virtualKey, VK_F12);
  // Letters map to the upper-case character code, whatever their case in the script.
  EXPECT_EQ(s[9].virtualKey, static_cast<UINT>('Q'));
  EXPECT_TRUE(s[9].alt);
  // Text steps take the rest of the line as it is, so a # belongs to the text, unlike in the click
  // line, where it starts a comment. The drop step does the same with its file name.
  EXPECT_EQ(s[10].text, "画像 # not a comment");
  EXPECT_EQ(s[11].milliseconds, 300u);
  EXPECT_EQ(s[12].action, ScriptAction::Idle);
  // The .png ending is accepted in any case, and the path keeps its spelling.
  EXPECT_EQ(s[13].text, "out/a.PNG");
  EXPECT_EQ(s[14].text, "KavMainWClass");
  // The first word is the class and the rest of the line the title, spaces included. Without a
  // rest there is no title at all, which differs from an empty one.
  EXPECT_EQ(s[14].title, std::optional<std::string>("Kavorama（Version 3.01）"));
  EXPECT_FALSE(s[15].title.has_value());
  EXPECT_EQ(s[16].action, ScriptAction::Quit);
  EXPECT_EQ(s[17].action, ScriptAction::Drop);
  EXPECT_EQ(s[17].text, "my pictures/画像 #1.bmp");
}

TEST(InputScript, BadLinesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"jump 1 2", "demo.txt:1: unknown step 'jump'"},
      {"idle\nmove 1", "demo.txt:2: expected 2 coordinates"},
      {"move 640 0", "demo.txt:1: x: 640 is outside 0..639"},
      {"move 0 -1", "demo.txt:1: y: -1 is outside 0..479"},
      {"click 1 2 middle", "demo.txt:1: button must be left or right, not 'middle'"},
      {"move 1x 2", "demo.txt:1: x: '1x' is not a number"},
      {"key F13", "demo.txt:1: unknown key 'F13'"},
      {"key a meta", "demo.txt:1: unknown modifier 'meta' (shift, ctrl, alt)"},
      {"key a shift shift", "demo.txt:1: modifier 'shift' given twice"},
      {"type   ", "demo.txt:1: type needs text"},
      {"drop", "demo.txt:1: drop needs a file name"},
      {"type \xff\xfe", "demo.txt:1: text is not valid UTF-8"},
      {"wait", "demo.txt:1: wait needs one number of milliseconds"},
      {"screenshot a.bmp", "demo.txt:1: screenshot file must end in .png"},
      {"idle now", "demo.txt:1: this step takes no arguments"},
      {"expect-window", "demo.txt:1: expect-window needs a window class"},
      {"dblclick 1 2 left", "demo.txt:1: expected 2 coordinates"},
      {"wheel 1 2", "demo.txt:1: wheel needs X Y and a number of notches"},
      {"wheel 1 2 0", "demo.txt:1: notches: 0 turns nothing"},
      {"wheel 1 2 101", "demo.txt:1: notches: 101 is outside -100..100"},
  };
  for (const Case& c : cases) {
    ScriptParseResult r = Parse(c.text);
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // error begins with the expected text; a longer ending is allowed.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.text << " gave " << r.error;
    EXPECT_TRUE(r.script.steps.empty()) << c.text;
  }
}

TEST(InputScript, AnErrorAnywhereRejectsTheWholeFile) {
  ScriptParseResult r = Parse("move 1 1\nclick 2 2\nbogus\n");
  EXPECT_FALSE(r.ok());
  // The two good lines before the bad one are dropped too, so a script never runs halfway into a
  // typing mistake.
  EXPECT_TRUE(r.script.steps.empty());
  EXPECT_EQ(r.error, "demo.txt:3: unknown step 'bogus'");
}

TEST(InputScript, KeyNamesAreCaseInsensitive) {
  EXPECT_EQ(ScriptKeyCode("ENTER"), VK_RETURN);
  EXPECT_EQ(ScriptKeyCode("Esc"), VK_ESCAPE);
  EXPECT_EQ(ScriptKeyCode("backspace"), VK_BACK);
  EXPECT_EQ(ScriptKeyCode("7"), static_cast<UINT>('7'));
  EXPECT_EQ(ScriptKeyCode("f1"), VK_F1);
  // 0 means no such key. Function keys start at F1, and a name of several letters must be a known
  // one.
  EXPECT_EQ(ScriptKeyCode("F0"), 0u);
  EXPECT_EQ(ScriptKeyCode("ab"), 0u);
}

TEST(InputScript, UnreadableFileIsAnError) {
  ScriptParseResult r = LoadInputScript("/nonexistent/script.txt", kScreen);
  EXPECT_EQ(r.error, "/nonexistent/script.txt:0: cannot read the script");
}

TEST(InputScriptWithFifos, OnlyARegularReadableFileIsAScript) {
  const kavora::testing::TempDir dir;
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a loader
  // that simply opened the path would hang the test.
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  // The link must be judged by what it points to, not by being a link.
  fs::create_symlink(dir.File("pipe"), dir.File("to-pipe"));
  fs::create_directory(dir.File("folder"));
  // /dev/zero never ends; /proc/self/mem looks like an empty regular file
  // but cannot be read from its start.
  const std::string paths[] = {dir.File("pipe"), dir.File("to-pipe"), dir.File("folder"), "/dev/zero",
                               "/proc/self/mem"};
  for (const std::string& path : paths) {
    ScriptParseResult r = LoadInputScript(path, kScreen);
    EXPECT_EQ(r.error, path + ":0: cannot read the script");
    EXPECT_TRUE(r.script.steps.empty()) << path;
  }
}

TEST(InputScript, AScriptLargerThanTheLimitIsRefused) {
  // The folder and everything written into it belong to this test alone.
  const kavora::testing::TempDir dir;
  // "quit" and one long comment line, exactly at the limit, then one byte more.
  std::string text = "quit\n#" + std::string(kMaxInputScriptBytes - 7, 'x') + "\n";
  // 6 bytes before the filler, kMaxInputScriptBytes - 7 of filler and 1 newline add up to the
  // limit exactly.
  ASSERT_EQ(text.size(), kMaxInputScriptBytes);
  // The temporary stream is destroyed at the end of this statement, which writes the file out
  // before it is loaded.
  std::ofstream(dir.File("limit.txt"), std::ios::binary) << text;
  ScriptParseResult r = LoadInputScript(dir.File("limit.txt"), kScreen);
  EXPECT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.script.steps.size(), 1u);
  EXPECT_EQ(r.script.steps[0].action, ScriptAction::Quit);
  std::ofstream(dir.File("over.txt"), std::ios::binary) << text << "\n";
  EXPECT_EQ(LoadInputScript(dir.File("over.txt"), kScreen).error,
            dir.File("over.txt") + ":0: the script is larger than 16 MiB");
}

}  // namespace
}  // namespace win
