#include "app/editor_entry.h"

#include "app/file_commands.h"
#include "app/startup.h"
#include "platform/user/session.h"
#include "platform/user/window_styles.h"

namespace kavora {

bool Editor::Start(const std::string& fileName) {
  win::Session& session = win::CurrentSession();
  if (StartEditor(state_, session.Instance(), 0, win::SW_SHOWNORMAL) == 0) return false;
  if (!fileName.empty()) OpenBmpDocument(fileName);
  return true;
}

int Editor::Run() const { return RunMessageLoop(state_); }

}  // namespace kavora
