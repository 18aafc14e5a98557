// Makes the backend a session's options ask for: headless, or SDL (which
// falls back to nothing: a program asking for SDL without a display gets
// a clear message and exits).
#pragma once

#include <memory>

#include "platform/backend/backend.h"

namespace win {

class Session;

std::unique_ptr<Backend> MakeBackend(Session& session);

}  // namespace win
