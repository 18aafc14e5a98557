/*
 * Keeps the changed flag by way of one setter, so that the program title is rewritten only when
 * the flag really flips.
 */
#include "editor/document_changes.h"

#include "editor/program_title.h"
#include "image/image_digest.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

void SetDocumentChanged(EditorState& state, bool changed) {
  if (state.documentChanged == changed) return;
  state.documentChanged = changed;
  if (state.displayWindow != 0) ShowDocumentInProgramTitle(win::GetWindowText(state.displayWindow).c_str());
}

}  // namespace

// Takes the digest that RecheckDocumentChanged later compares with, so it must run after
// currentImage holds the picture read or saved.
void RecordDocumentUnchanged(EditorState& state) {
  state.savedDigest = DigestImage(state.currentImage);
  SetDocumentChanged(state, false);
}

void MarkDocumentChanged(EditorState& state) { SetDocumentChanged(state, state.currentImage != 0); }

// Without an image the document counts as unchanged, and no digest is compared.
void RecheckDocumentChanged(EditorState& state) {
  SetDocumentChanged(state, state.currentImage != 0 && !ImageMatchesDigest(state.currentImage, state.savedDigest));
}

}  // namespace kavora
