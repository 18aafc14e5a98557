// The editor as the program runs it: one state, the start-up, an optional
// file opened as though chosen with command 11, and the message loop.
#pragma once

#include <string>

#include "editor/editor_state.h"
#include "platform/kernel/types.h"

namespace kavora {

class Editor {
 public:
  Editor() = default;
  // Closes the editor's windows that are left, while the state still exists.
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // Starts the editor in the current session and opens fileName, made
  // absolute in the current folder, when it is not empty; false when the
  // start failed.
  bool Start(const std::string& fileName);
  win::HWND MainWindow() const { return state_.mainWindow; }
  // The message loop; the program's exit code.
  int Run() const;

 private:
  EditorState state_;
  EditorScope scope_{state_};
};

}  // namespace kavora
