/*
 * Holds the pointer to the current editor in one function-local static, which scopes swap and
 * restore.
 */
#include "editor/editor_state.h"

#include <cstdio>
#include <cstdlib>

namespace kavora {
namespace {

EditorState*& CurrentPointer() {
  static EditorState* current = nullptr;
  return current;
}

}  // namespace

EditorState* CurrentEditorOrNull() { return CurrentPointer(); }

EditorState& CurrentEditor() {
  EditorState* state = CurrentPointer();
  if (state == nullptr) {
    std::fprintf(stderr, "kavora: no editor state\n");
    std::abort();
  }
  return *state;
}

// Scopes nest by saving the pointer they replace, so they must end in reverse order, and the state
// must outlive its scope.
EditorScope::EditorScope(EditorState& state) : previous_(CurrentPointer()) { CurrentPointer() = &state; }

EditorScope::~EditorScope() { CurrentPointer() = previous_; }

}  // namespace kavora
