// Makes the backend a session's options ask for: headless, or SDL. When no
// native window can be opened, the session is headless and error says why
// (the program then refuses to run unseen).
#pragma once

#include <memory>
#include <string>

#include "platform/user/backend.h"

namespace win {

class Session;

std::unique_ptr<Backend> MakeBackend(Session& session, std::string& error);

}  // namespace win
