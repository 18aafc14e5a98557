/*
 * Builds the window title from the last part of the document's path and hands it to the session's
 * backend.
 */
#include "editor/program_title.h"

#include <filesystem>

#include "editor/editor_state.h"
#include "platform/user/session.h"

namespace kavora {

std::string ProgramTitleFor(const std::string& documentName, bool changed) {
  // A path ending in a slash has no filename, so like an empty name it gives the bare program
  // name, without " *".
  const std::string shown = std::filesystem::path(documentName).filename().string();
  if (shown.empty()) return kProgramName;
  return std::string(kProgramName) + " - " + shown + (changed ? " *" : "");
}

void ShowDocumentInProgramTitle(const char* documentName) {
  const EditorState* state = CurrentEditorOrNull();
  const bool changed = state != nullptr && state->documentChanged;
  win::CurrentSession().GetBackend().SetTitle(ProgramTitleFor(documentName != nullptr ? documentName : "", changed));
}

}  // namespace kavora
