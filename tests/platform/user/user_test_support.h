// Shared pieces of the window-layer tests: a fresh headless session with a
// test window class whose procedure forwards to a replaceable handler.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "platform/assembly/assembled_session.h"
#include "platform/gdi/gdi_object_table.h"
#include "platform/kernel/global_memory.h"
#include "platform/session/messages.h"
#include "platform/user/cursor.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace win::testing {

inline constexpr const char* kTestClass = "TestWindow";

using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// The handler every window of kTestClass calls; empty: DefWindowProc.
Handler& TestHandler();

LRESULT TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class SessionTest : public ::testing::Test {
 protected:
  explicit SessionTest(SessionOptions options = {});
  ~SessionTest() override;

  // A visible top-level window of the test class.
  HWND MakeWindow(const char* title, DWORD style, RECT rect, HWND owner = 0);
  HWND MakeChild(HWND parent, int id, RECT rect, DWORD style = WS_CHILD | WS_VISIBLE);

  // Steps run one at a time whenever a loop waits for input (a menu or a
  // modal loop inside a dispatched message); each may inject input or look
  // at the screen. With no steps left a waiting loop ends as for WM_QUIT.
  void WhenIdle(std::vector<std::function<void()>> steps);
  std::size_t IdleStepsLeft() const { return idleSteps_->size(); }

  ScopedGlobalHeap heap_;
  ScopedGdiTable gdi_;
  std::unique_ptr<AssembledSession> session_;
  std::shared_ptr<std::deque<std::function<void()>>> idleSteps_ =
      std::make_shared<std::deque<std::function<void()>>>();
};

// The pixel of the composed screen at (x, y), as 0x00RRGGBB.
std::uint32_t ScreenPixel(Session& session, int x, int y);

// Fills a rectangle (logical coordinates of the context) with a colour.
void FillWithColour(HDC dc, const RECT& rect, COLORREF colour);
// Fills the window's whole client area with a colour.
void FillClient(HWND hwnd, HDC dc, COLORREF colour);

}  // namespace win::testing
