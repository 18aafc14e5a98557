// Cursors: the system shapes, SetCursor's previous shape, the class cursor
// set through WM_SETCURSOR over the client, and the arrow over frames.
#include "platform/backend/backend_headless.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

class CursorTest : public SessionTest {
 protected:
  int ShownShape() { return static_cast<HeadlessBackend&>(session_->GetBackend()).CursorShape(); }
};

TEST_F(CursorTest, SystemCursorsAreDistinctAndShown) {
  const int shapes[] = {IDC_ARROW, IDC_WAIT, IDC_CROSS, IDC_SIZEALL};
  HCURSOR previous = GetCursor();
  for (const int shape : shapes) {
    const HCURSOR cursor = LoadCursor(0, shape);
    ASSERT_NE(cursor, 0) << shape;
    EXPECT_EQ(SystemCursorOf(cursor), shape);
    EXPECT_EQ(SetCursor(cursor), previous);
    EXPECT_EQ(ShownShape(), shape);
    previous = cursor;
  }
  EXPECT_EQ(LoadCursor(0, 12345), 0);
  EXPECT_EQ(LoadCursor(1, IDC_ARROW), 0);  // the program has no cursor resources
}

TEST_F(CursorTest, ClassCursorOverTheClientArrowOverTheFrameNoneLeavesTheShape) {
  WNDCLASS wc;
  wc.lpfnWndProc = TestWindowProc;
  wc.lpszClassName = "Crossed";
  wc.hCursor = LoadCursor(0, IDC_CROSS);
  RegisterClass(&wc);
  const HWND crossed =
      CreateWindowEx(0, "Crossed", "c", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 200, 0, 0, 1, nullptr);
  const HWND plain = MakeWindow("p", WS_POPUP | WS_VISIBLE, {300, 0, 500, 200});
  static_cast<void>(crossed);
  static_cast<void>(plain);
  struct Step {
    POINT at;
    int shape;
  };
  SetCursor(LoadCursor(0, IDC_WAIT));
  const Step steps[] = {
      {{100, 100}, IDC_CROSS},  // client of the class with a cursor
      {{100, 5}, IDC_ARROW},    // its caption
      {{400, 100}, IDC_ARROW},  // a class without a cursor keeps the shape
  };
  for (const Step& s : steps) {
    session_->InjectMouseMove(s.at.x, s.at.y);
    session_->PumpUntilIdle();
    EXPECT_EQ(ShownShape(), s.shape) << s.at.x << "," << s.at.y;
  }
  SetCursor(LoadCursor(0, IDC_WAIT));
  session_->InjectMouseMove(401, 100);
  session_->PumpUntilIdle();
  EXPECT_EQ(ShownShape(), IDC_WAIT);
}

}  // namespace
}  // namespace win::testing
