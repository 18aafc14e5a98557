/*
 * Plays a parsed script through the session's input injection, driven by calls to OnIdle. A call
 * starts where next_ stands: a step that injects or posts something makes Perform return true,
 * which ends the call, while window checks, screenshots and idle return false and let the loop go
 * straight on. The first failure is kept in failure_, and from then on OnIdle returns false at
 * once.
 */
#include "platform/script/input_script_player.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/session/messages.h"
#include "platform/user/file_drop.h"
#include "platform/user/message_loop.h"
#include "platform/user/session.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace win {
namespace {

// A drag moves the pointer at most this many pixels per step.
constexpr int kDragStep = 4;

MouseButton ToMouseButton(ScriptButton button) {
  return button == ScriptButton::Right ? MouseButton::Right : MouseButton::Left;
}

// The signed difference survives the wrap of the 32-bit tick count: 0xFFFFFFF0 against 0x10 gives
// -32, so it counts as earlier. This holds while the two times are less than 2^31 ms apart; a
// script's wait is at most 600000.
bool Before(DWORD a, DWORD b) { return static_cast<LONG>(a - b) < 0; }

}  // namespace

InputScriptPlayer::InputScriptPlayer(Session& session, InputScript script, std::FILE* errors)
    : session_(session), script_(std::move(script)), errors_(errors) {}

bool InputScriptPlayer::OnIdle() {
  if (!failure_.empty()) return false;
  if (waitEnd_) return ContinueWait();
  while (next_ < script_.steps.size()) {
    // next_ moves on before Perform, because ContinueWait calls OnIdle from inside it when a wait
    // is already over, and that call must find the following step.
    const ScriptStep& step = script_.steps[next_++];
    if (Perform(step)) return true;
    if (!failure_.empty()) return true;
  }
  return false;
}

std::optional<DWORD> InputScriptPlayer::WakeTime() const { return waitEnd_; }

bool InputScriptPlayer::Perform(const ScriptStep& step) {
  const int x = step.point.x;
  const int y = step.point.y;
  switch (step.action) {
    case ScriptAction::Move: session_.InjectMouseMove(x, y); return true;
    case ScriptAction::Down:
    case ScriptAction::Up:
      session_.InjectMouseMove(x, y);
      session_.InjectMouseButton(ToMouseButton(step.button), step.action == ScriptAction::Down, x, y);
      return true;
    case ScriptAction::Click: session_.InjectClick(x, y, ToMouseButton(step.button)); return true;
    case ScriptAction::DoubleClick:
      session_.InjectClick(x, y);
      session_.InjectClick(x, y);
      return true;
    case ScriptAction::Drag: InjectDrag(step); return true;
    case ScriptAction::Wheel:
      session_.InjectMouseMove(x, y);
      session_.InjectMouseWheel(step.notches * WHEEL_DELTA, x, y);
      return true;
    case ScriptAction::Key: InjectKeyStep(step); return true;
    case ScriptAction::Type: session_.InjectText(step.text); return true;
    // A relative name is resolved against the current folder at the moment the step runs, not at
    // parsing.
    case ScriptAction::Drop: PostFileDrop({std::filesystem::absolute(step.text).string()}); return true;
    case ScriptAction::Wait: waitEnd_ = GetTickCount() + step.milliseconds; return ContinueWait();
    case ScriptAction::Idle: return false;
    case ScriptAction::Screenshot:
      if (!session_.WriteScreenshot(step.text)) Fail(step, "cannot write the screenshot " + step.text);
      return false;
    case ScriptAction::ExpectWindow:
    case ScriptAction::ExpectNoWindow: CheckWindow(step); return false;
    case ScriptAction::Quit: Quit(); return true;
  }
  return false;
}

// On a virtual clock, time moves to the next due timer or the end of the
// wait, whichever comes first, so that timers fire in order; on a real
// clock the player only looks whether the end has come.
bool InputScriptPlayer::ContinueWait() {
  const DWORD now = GetTickCount();
  if (!Before(now, *waitEnd_)) {
    // Cleared before OnIdle runs again; otherwise OnIdle would come straight back here without
    // end.
    waitEnd_.reset();
    return OnIdle();
  }
  return session_.StepClockToward(*waitEnd_);
}

void InputScriptPlayer::InjectDrag(const ScriptStep& step) {
  const POINT a = step.point;
  const POINT b = step.end;
  session_.InjectMouseMove(a.x, a.y);
  session_.InjectMouseButton(MouseButton::Left, true, a.x, a.y);
  const int distance = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  // Rounds up to keep each move within kDragStep. From (0,0) to (10,3) the distance is 10, giving
  // 3 moves: (3,1), (6,2), (10,3). The last one lands exactly on b; when a equals b the loop does
  // not run, so nothing is divided by zero.
  const int moves = (distance + kDragStep - 1) / kDragStep;
  for (int i = 1; i <= moves; ++i)
    session_.InjectMouseMove(a.x + (b.x - a.x) * i / moves, a.y + (b.y - a.y) * i / moves);
  session_.InjectMouseButton(MouseButton::Left, false, b.x, b.y);
}

void InputScriptPlayer::InjectKeyStep(const ScriptStep& step) {
  const UINT modifiers[] = {step.shift ? VK_SHIFT : 0u, step.ctrl ? VK_CONTROL : 0u, step.alt ? VK_MENU : 0u};
  for (UINT m : modifiers)
    if (m != 0) session_.InjectKey(m, true);
  session_.InjectKeyStroke(step.virtualKey);
  // Modifiers are released in reverse order, so the first one pressed is held longest.
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
    if (*it != 0) session_.InjectKey(*it, false);
}

void InputScriptPlayer::CheckWindow(const ScriptStep& step) {
  bool found = false;
  ForEachTopLevelWindow([&](HWND hwnd) {
    // Class and title must match exactly; a step without a title accepts any title.
    if (GetClassName(hwnd) == step.text && (!step.title || GetWindowText(hwnd) == *step.title)) found = true;
    return !found;
  });
  const bool wanted = step.action == ScriptAction::ExpectWindow;
  if (found == wanted) return;
  std::string what = "top-level window of class " + step.text + (step.title ? " titled \"" + *step.title + "\"" : "");
  Fail(step, wanted ? "expected a " + what + ", found none" : "expected no " + what + ", found one");
}

void InputScriptPlayer::Fail(const ScriptStep& step, const std::string& message) {
  failure_ = script_.fileName + ":" + std::to_string(step.line) + ": " + message;
  if (errors_ != nullptr) std::fprintf(errors_, "%s\n", failure_.c_str());
  next_ = script_.steps.size();
  if (quitOnFailure_) PostQuitMessage(kFailedCheckExitCode);
}

void InputScriptPlayer::Quit() {
  // The main window may be unset or already destroyed, and WM_CLOSE would then reach nobody; the
  // message loop is told to quit directly instead, with exit code 0.
  if (mainWindow_ != 0 && IsWindow(mainWindow_)) {
    PostMessage(mainWindow_, WM_CLOSE, 0, 0);
  } else {
    PostQuitMessage(0);
  }
}

}  // namespace win
