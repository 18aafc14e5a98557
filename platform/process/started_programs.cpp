/*
 * Tracks the programs a session has started and answers how each one ended, by start number.
 * Detached programs are held as ChildProcess objects and asked directly; once they are let go,
 * their wait status lives on in ends_, where console programs are entered through Running and
 * Ended. Sessions nest: previous_ links each object to the one it replaced as current.
 */
#include "platform/process/started_programs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace win {
namespace {

StartedPrograms*& CurrentPointer() {
  static StartedPrograms* current = nullptr;
  return current;
}

}  // namespace

StartedPrograms::StartedPrograms() : previous_(CurrentPointer()) { CurrentPointer() = this; }

StartedPrograms::~StartedPrograms() { CurrentPointer() = previous_; }

StartedPrograms& CurrentStartedPrograms() {
  StartedPrograms* programs = CurrentPointer();
  if (programs == nullptr) {
    std::fprintf(stderr, "window system: no session to start programs in\n");
    std::abort();
  }
  return *programs;
}

void StartedPrograms::KeepDetached(UINT started, std::unique_ptr<ChildProcess> child) {
  // Finished programs are let go only at the next detached start. The status goes into ends_
  // first, since erasing destroys the child.
  std::erase_if(detached_, [this](const Detached& d) {
    if (!d.child->Finished()) return false;
    ends_[d.started] = d.child->WaitStatus();
    return true;
  });
  detached_.push_back({started, std::move(child)});
}

std::size_t StartedPrograms::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(detached_.begin(), detached_.end(), [](const Detached& d) { return !d.child->Finished(); }));
}

UINT StartedPrograms::NextStartResult() {
  const UINT result = nextResult_;
  nextResult_ = nextResult_ == 0xFFFF ? kFirstStartResult : nextResult_ + 1;
  return result;
}

void StartedPrograms::Running(UINT started) { ends_[started] = std::nullopt; }

void StartedPrograms::Ended(UINT started, int waitStatus) { ends_[started] = waitStatus; }

std::optional<int> StartedPrograms::EndOf(UINT started) const {
  // Held programs come first: their end reaches ends_ only at a later sweep, and after the counter
  // wraps ends_ may still carry an older status under the same number.
  for (const Detached& d : detached_) {
    if (d.started != started) continue;
    if (!d.child->Finished()) return std::nullopt;
    return d.child->WaitStatus();
  }
  const auto end = ends_.find(started);
  return end != ends_.end() ? end->second : std::optional<int>(kUnknownEndStatus);
}

std::optional<int> StartedProgramEnd(UINT started) { return CurrentStartedPrograms().EndOf(started); }

}  // namespace win
