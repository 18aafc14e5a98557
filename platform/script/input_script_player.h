// Plays an input script into a running session. The player runs whenever
// the program's message loop is idle: it performs the next step (injecting
// input through the same path as the backend's real input, moving the
// clock, taking a screenshot, checking windows) and lets the loop work off
// what that step caused before it takes the next one.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/kernel/types.h"
#include "platform/script/input_script.h"

namespace win {

class Session;

class InputScriptPlayer {
 public:
  // Exit code of a program whose script check failed.
  static constexpr int kFailedCheckExitCode = 3;

  InputScriptPlayer(Session& session, InputScript script, std::FILE* errors = stderr);

  // The window whose close ends the program (the `quit` step); without one,
  // `quit` posts the quit message with code 0.
  void SetMainWindow(HWND hwnd) { mainWindow_ = hwnd; }
  // Whether a failed check ends the program (the default) or only the
  // script (a script a peer plays into a running editor).
  void SetQuitOnFailure(bool quit) { quitOnFailure_ = quit; }

  // Called at idle. Performs steps until one of them produced input or
  // moved time; returns whether something was produced.
  bool OnIdle();

  // When a `wait` on a real-time backend is in progress, the time (a
  // GetTickCount value) at which the player wants to run again.
  std::optional<DWORD> WakeTime() const;

  bool Finished() const { return next_ >= script_.steps.size() && !waitEnd_; }
  // The message of a failed check, empty while none failed.
  const std::string& Failure() const { return failure_; }

 private:
  // Returns whether the step produced something for the loop to work off.
  bool Perform(const ScriptStep& step);
  bool ContinueWait();
  void Fail(const ScriptStep& step, const std::string& message);
  void CheckWindow(const ScriptStep& step);
  void InjectKeyStep(const ScriptStep& step);
  void InjectDrag(const ScriptStep& step);
  void Quit();

  Session& session_;
  InputScript script_;
  std::FILE* errors_;
  std::size_t next_ = 0;
  std::optional<DWORD> waitEnd_;
  HWND mainWindow_ = 0;
  bool quitOnFailure_ = true;
  std::string failure_;
};

}  // namespace win
