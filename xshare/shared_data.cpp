#include "xshare/shared_data.h"

#include "platform/session/window_system.h"

namespace xshare {
namespace {

SharedData& Data() { return win::bridge::LibraryShared<SharedData>("xshare"); }

// The fields are read and written by several processes; each access is
// one atomic load or store (the builtins, as not every C++ library has
// std::atomic_ref yet).
template <typename T>
T Load(T& field) {
  return __atomic_load_n(&field, __ATOMIC_SEQ_CST);
}

template <typename T>
void Store(T& field, T v) {
  __atomic_store_n(&field, v, __ATOMIC_SEQ_CST);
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
