/*
 * Gives window tests a fresh session per test, a window class they can steer, and painting and
 * pixel helpers. Messages to test windows pass through TestWindowProc to one process-wide handler,
 * or to DefWindowProc while it is empty, so a test can swap behaviour after its windows exist. The
 * fixture empties the handler before making the session and again before ending it.
 */
#include "user_test_support.h"

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"

namespace win::testing {

Handler& TestHandler() {
  static Handler handler;
  return handler;
}

LRESULT TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (TestHandler()) return TestHandler()(hwnd, message, wParam, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

SessionTest::SessionTest(SessionOptions options) {
  TestHandler() = nullptr;
  session_ = std::make_unique<AssembledSession>(options);
  WNDCLASS wc;
  wc.lpfnWndProc = TestWindowProc;
  wc.lpszClassName = kTestClass;
  wc.cbWndExtra = 8;
  RegisterClass(&wc);
}

SessionTest::~SessionTest() {
  // The handler's captures belong to the finished test.
  TestHandler() = nullptr;
  session_.reset();
}

void SessionTest::WhenIdle(std::vector<std::function<void()>> steps) {
  // Replaces the whole queue: steps left from an earlier call are dropped.
  idleSteps_->assign(steps.begin(), steps.end());
  // The hook shares ownership of the queue, so it stays valid for as long as the session keeps the
  // hook.
  session_->SetIdleHook([queue = idleSteps_] {
    if (queue->empty()) return false;
    // Taken off the queue before it runs, so a step that enters another waiting loop goes on with
    // the next step instead of repeating itself.
    const std::function<void()> step = std::move(queue->front());
    queue->pop_front();
    step();
    return true;
  });
}

HWND SessionTest::MakeWindow(const char* title, DWORD style, RECT r, HWND owner) {
  return CreateWindowEx(0, kTestClass, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, owner, 0,
                        session_->Instance(), nullptr);
}

HWND SessionTest::MakeChild(HWND parent, int id, RECT r, DWORD style) {
  return CreateWindowEx(0, kTestClass, "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                        static_cast<HMENU>(id), session_->Instance(), nullptr);
}

std::uint32_t ScreenPixel(Session& session, int x, int y) { return session.ComposeScreen().At(x, y) & kPixelMask; }

void FillWithColour(HDC dc, const RECT& rect, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void FillClient(HWND hwnd, HDC dc, COLORREF colour) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillWithColour(dc, client, colour);
}

}  // namespace win::testing
