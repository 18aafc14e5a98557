#include "xshare/shared_data.h"

#include <atomic>

#include "platform/session/window_system.h"

namespace xshare {
namespace {

SharedData& Data() { return win::bridge::LibraryShared<SharedData>("xshare"); }

// The fields are read and written by several processes; each access is
// one atomic load or store.
template <typename T>
T Load(T& field) {
  return std::atomic_ref<T>(field).load();
}

template <typename T>
void Store(T& field, T v) {
  std::atomic_ref<T>(field).store(v);
}

}  // namespace

std::uint16_t ServerWindow() { return Load(Data().serverWindow); }
void SetServerWindow(std::uint16_t window) { Store(Data().serverWindow, window); }
std::int16_t Status() { return Load(Data().status); }
std::int32_t Value() { return Load(Data().value); }

void SetAnswer(std::int16_t status, std::int32_t value) {
  SharedData& data = Data();
  Store(data.status, status);
  Store(data.value, value);
}

}  // namespace xshare
