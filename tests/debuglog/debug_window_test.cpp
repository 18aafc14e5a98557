/*
 * Each test runs a debug window inside an in-process window session and checks what a user would
 * see: title, position, list box lines and scroll position. Text goes in through LogText, LogHex
 * and LogDecimal, whose result is 1 when a line was written and 0 when there is no sink. It is
 * read back out of the list box by window messages, so the whole path from log call to control is
 * covered. A test calls Open first, because the debug window needs the owner window made there.
 */
#include "debuglog/debug_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "debuglog/debug_log.h"
#include "platform/assembly/assembled_session.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/list_box.h"
#include "platform/kernel/global_memory.h"
#include "platform/session/messages.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

win::LRESULT OwnerProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

// Goes through the list box messages rather than the log's own state, so it returns what the
// control really holds, oldest line first.
std::vector<std::string> Lines(win::HWND window) {
  const win::HWND list = win::GetDlgItem(window, kDebugListBoxId);
  std::vector<std::string> lines;
  const auto count = win::SendMessage(list, win::LB_GETCOUNT, 0, 0);
  for (win::LRESULT i = 0; i < count; ++i) {
    std::string line(static_cast<std::size_t>(
                         win::SendMessage(list, win::LB_GETTEXTLEN, static_cast<win::WPARAM>(i), 0)),
                     '\0');
    // LB_GETTEXTLEN leaves out the terminating zero that LB_GETTEXT also stores, hence one byte
    // more than the length.
    std::vector<char> buffer(line.size() + 1);
    win::SendMessage(list, win::LB_GETTEXT, static_cast<win::WPARAM>(i), reinterpret_cast<win::LPARAM>(buffer.data()));
    lines.emplace_back(buffer.data());
  }
  return lines;
}

// heap_ is declared before session_ and so is destroyed after it; TearDown also ends the session
// explicitly while the heap still exists.
class DebugWindowTest : public ::testing::Test {
 protected:
  // The class has to be registered before CreateWindowEx can name it. Screen size is a parameter
  // because the debug window's size is derived from it.
  win::Session& Open(int width, int height) {
    win::SessionOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    session_.emplace(options);
    win::RegisterControlClasses();
    win::WNDCLASS wc;
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = 1;
    wc.lpszClassName = "DebugOwner";
    win::RegisterClass(&wc);
    owner_ = win::CreateWindowEx(0, "DebugOwner", "owner", win::WS_OVERLAPPED, 0, 0, 100, 50, 0, 0, 1, nullptr);
    return *session_;
  }
  void TearDown() override { session_.reset(); }

  win::ScopedGlobalHeap heap_;
  std::optional<win::AssembledSession> session_;
  win::HWND owner_ = 0;
};

TEST_F(DebugWindowTest, OpensWithItsFirstLineAndGeometry) {
  Open(1024, 768);
  const win::HWND window = OpenDebugWindow(owner_, 552, 600);
  ASSERT_NE(window, 0);
  EXPECT_EQ(win::GetWindowText(window), "KAVOR DEBUG");
  EXPECT_EQ(win::GetClassName(window), "KavorDebugWin");
  win::RECT rect;
  win::GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 552);
  EXPECT_EQ(rect.top, 600);
  // Integer division comes first: 1024 / 80 is 12, giving a width of 384, and 768 / 25 is 30,
  // giving a height of 150.
  EXPECT_EQ(rect.right - rect.left, 32 * (1024 / 80));
  EXPECT_EQ(rect.bottom - rect.top, 5 * (768 / 25));
  EXPECT_EQ(Lines(window), std::vector<std::string>{"Debug Window Open [Start]"});
  // The list box fills the client area, also after a resize.
  win::MoveWindow(window, 552, 600, 300, 200, win::TRUE);
  win::RECT client;
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height the list
  // box must match.
  win::GetClientRect(window, &client);
  win::RECT listScreen;
  win::GetWindowRect(win::GetDlgItem(window, kDebugListBoxId), &listScreen);
  EXPECT_EQ(listScreen.right - listScreen.left, client.right);
  EXPECT_EQ(listScreen.bottom - listScreen.top, client.bottom);
}

TEST_F(DebugWindowTest, LinesAreCutAndFormattedAsTheWritersSay) {
  Open(640, 480);
  const win::HWND window = OpenDebugWindow(owner_, 368, 380);
  ASSERT_NE(window, 0);
  // The 100 letters are cut to 64 inside the brackets, yet the call still counts as written.
  EXPECT_EQ(LogText("Text", std::string(100, 'a'), 0), 1);
  EXPECT_EQ(LogHex("GmemGet Handle", 0x2AE), 1);
  EXPECT_EQ(LogDecimal("Value", -512), 1);
  const std::vector<std::string> expected = {"Debug Window Open [Start]", "Text[" + std::string(64, 'a') + "]",
                                             "GmemGet Handle[2ae]", "Value[-512]"};
  EXPECT_EQ(Lines(window), expected);
}

TEST_F(DebugWindowTest, TheFiveNewestLinesStayInView) {
  Open(1024, 768);
  const win::HWND window = OpenDebugWindow(owner_, 0, 0);
  const win::HWND list = win::GetDlgItem(window, kDebugListBoxId);
  struct Case {
    int linesAfterOpen;  // lines written after the opening line
    int topIndex;
  };
  // With four lines all are shown from the top; with six, lines 2 to 6.
  for (const Case c : {Case{3, 0}, Case{1, 0}, Case{1, 1}, Case{2, 3}}) {
    // The window is not emptied between cases, so lines add up: 4, 5, 6 and 8 in all with the
    // opening line. The top index is the total less five, but not below zero: 0, 0, 1 and 3.
    for (int i = 0; i < c.linesAfterOpen; ++i) LogDecimal("n", i);
    EXPECT_EQ(win::SendMessage(list, win::LB_GETTOPINDEX, 0, 0), c.topIndex)
        << win::SendMessage(list, win::LB_GETCOUNT, 0, 0) << " lines";
  }
}

TEST_F(DebugWindowTest, AFullListGivesUpItsOldestLines) {
  Open(640, 480);
  const win::HWND window = OpenDebugWindow(owner_, 368, 380);
  ASSERT_NE(window, 0);
  // With the opening line this makes ten entries more than the list can hold, so ten must go.
  const int written = win::kListBoxMaxItems + 9;
  for (int i = 1; i <= written; ++i) EXPECT_EQ(LogDecimal("Line", i), 1);
  const std::vector<std::string> lines = Lines(window);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(win::kListBoxMaxItems));
  // The opening line and lines 1 to 9 went first; the newest is last.
  EXPECT_EQ(lines.front(), "Line[10]");
  EXPECT_EQ(lines.back(), "Line[" + std::to_string(written) + "]");
  const win::HWND list = win::GetDlgItem(window, kDebugListBoxId);
  EXPECT_EQ(win::SendMessage(list, win::LB_GETTOPINDEX, 0, 0), win::kListBoxMaxItems - 5);
}

TEST_F(DebugWindowTest, ClosingTheWindowDropsLaterLines) {
  win::Session& session = Open(1024, 768);
  const win::HWND window = OpenDebugWindow(owner_, 0, 0);
  win::PostMessage(window, win::WM_CLOSE, 0, 0);
  // The posted WM_CLOSE only waits in the queue until the session is pumped; checked earlier, the
  // window would still exist.
  session.PumpUntilIdle();
  EXPECT_FALSE(win::IsWindow(window));
  EXPECT_FALSE(HasDebugLogSink());
  EXPECT_EQ(LogText("After", "close", 0), 0);
  EXPECT_TRUE(win::IsWindow(owner_));
}

// The debug output belongs to the session: a session started while another
// shows its debug window writes nowhere, and the first one's window gets
// its lines again once the inner session has ended.
TEST_F(DebugWindowTest, ANestedSessionDoesNotWriteIntoTheOuterSessionsWindow) {
  Open(1024, 768);
  const win::HWND window = OpenDebugWindow(owner_, 0, 0);
  ASSERT_TRUE(HasDebugLogSink());
  {
    win::AssembledSession inner;
    EXPECT_FALSE(HasDebugLogSink());
    EXPECT_EQ(LogDecimal("Inner", 1), 0);
  }
  EXPECT_EQ(LogDecimal("Outer", 2), 1);
  // An exact comparison, so it also proves that the inner session's line was not kept and
  // delivered late.
  EXPECT_EQ(Lines(window), (std::vector<std::string>{"Debug Window Open [Start]", "Outer[2]"}));
}

}  // namespace
}  // namespace kavora
