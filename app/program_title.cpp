/*
 * Cuts a document path down to its last component and sets that as the native window's title;
 * "/folder/" has none and leaves the bare program name.
 */
#include "app/program_title.h"

#include <filesystem>

#include "platform/user/session.h"

namespace kavora {

std::string ProgramTitleFor(const std::string& documentName) {
  const std::string shown = std::filesystem::path(documentName).filename().string();
  return shown.empty() ? kProgramName : std::string(kProgramName) + " - " + shown;
}

void ShowDocumentInProgramTitle(const char* documentName) {
  win::CurrentSession().GetBackend().SetTitle(ProgramTitleFor(documentName != nullptr ? documentName : ""));
}

}  // namespace kavora
