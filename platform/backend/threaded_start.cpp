/*
 * Runs the maker on a thread and uses whether that thread is still joinable as the switch between
 * two phases. While it is, backend_ and error_ belong to the thread, so the setters only store
 * their values. The first call that needs a real backend goes through Ready, which joins, settles
 * on a backend and replays what was stored; from then on Poll and the setters forward directly.
 */
#include "platform/backend/threaded_start.h"

#include <utility>

#include "platform/backend/backend_headless.h"
#include "platform/backend/real_time_clock.h"

namespace win {

ThreadedStartBackend::ThreadedStartBackend(Maker make, std::string& errorSlot, std::function<void()> failed)
    : errorSlot_(errorSlot), failed_(std::move(failed)) {
  thread_ = std::thread([this, make = std::move(make)] { backend_ = make(error_, start_); });
}

ThreadedStartBackend::~ThreadedStartBackend() {
  // The backend ends here, on the thread that used it.
  if (thread_.joinable()) thread_.join();
}

Backend& ThreadedStartBackend::Ready() {
  // Already joined by an earlier call, so the replay and the failed_ call below happen once.
  if (!thread_.joinable()) return *backend_;
  thread_.join();
  if (backend_ == nullptr) {
    errorSlot_ = std::move(error_);
    backend_ = std::make_unique<HeadlessBackend>();
    fellBack_ = true;
  }
  HandOnKept(*backend_);
  // Called last, when backend_ is set and the thread joined, so a callback that calls back into
  // this object finds it ready.
  if (fellBack_ && failed_) failed_();
  return *backend_;
}

void ThreadedStartBackend::HandOnKept(Backend& backend) {
  if (titleSet_) backend.SetTitle(Title());
  if (icon_) backend.SetIcon(icon_->pixels, icon_->size);
  if (cursorShape_) backend.ShowCursorShape(*cursorShape_);
  if (idleHook_) backend.SetIdleHook(std::move(idleHook_));
  if (waitDescriptorSet_) backend.SetWaitDescriptor(waitDescriptor_);
  icon_.reset();
  cursorShape_.reset();
}

// Leaves backend_ alone unless fellBack_ is set, which happens only after the join, so the clock
// can be read while the thread still runs.
DWORD ThreadedStartBackend::Now() const { return fellBack_ ? backend_->Now() : MillisecondsSince(start_); }

void ThreadedStartBackend::Poll() {
  if (!thread_.joinable()) backend_->Poll();
}

void ThreadedStartBackend::ShowCursorShape(int systemCursor) {
  if (thread_.joinable()) {
    cursorShape_ = systemCursor;
  } else {
    backend_->ShowCursorShape(systemCursor);
  }
}

void ThreadedStartBackend::SetIdleHook(std::function<bool()> hook) {
  if (thread_.joinable()) {
    idleHook_ = std::move(hook);
  } else {
    backend_->SetIdleHook(std::move(hook));
  }
}

void ThreadedStartBackend::SetIcon(const std::vector<std::uint32_t>& pixels, int size) {
  if (thread_.joinable()) {
    icon_ = Icon{pixels, size};
  } else {
    backend_->SetIcon(pixels, size);
  }
}

void ThreadedStartBackend::SetTitle(const std::string& title) {
  Backend::SetTitle(title);
  titleSet_ = true;
  if (!thread_.joinable()) backend_->SetTitle(title);
}

void ThreadedStartBackend::SetWaitDescriptor(int fd) {
  Backend::SetWaitDescriptor(fd);
  waitDescriptorSet_ = true;
  if (!thread_.joinable()) backend_->SetWaitDescriptor(fd);
}

}  // namespace win
