#include "platform/backend/threaded_start.h"

#include <utility>

#include "platform/backend/backend_headless.h"

namespace win {

ThreadedStartBackend::ThreadedStartBackend(Maker make, std::string& errorSlot) : errorSlot_(errorSlot) {
  thread_ = std::thread([this, make = std::move(make)] { backend_ = make(error_); });
}

ThreadedStartBackend::~ThreadedStartBackend() {
  // The backend ends here, on the thread that used it.
  if (thread_.joinable()) thread_.join();
}

Backend& ThreadedStartBackend::Ready() {
  if (!thread_.joinable()) return *backend_;
  thread_.join();
  if (backend_ == nullptr) {
    errorSlot_ = std::move(error_);
    backend_ = std::make_unique<HeadlessBackend>();
    fellBack_ = true;
  }
  HandOnKept(*backend_);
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

DWORD ThreadedStartBackend::Now() const {
  if (fellBack_) return backend_->Now();
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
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
