// What the tests that host a session in their own process share: the
// host, on real time, and programs of the session started while it
// serves them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assembly/assembled_session.h"
#include "platform/user/window.h"
#include "tests/common/bridge_fixture.h"
#include "tests/common/process_runner.h"

namespace bridge_test {

class HostedSessionFixture : public BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    win::SessionOptions options;
    options.role = win::SessionRole::Host;
    options.sessionName = name_;
    options.realTimeClock = true;
    session_ = std::make_unique<win::AssembledSession>(options);
    ASSERT_NE(session_->Link(), nullptr) << session_->LinkError();
  }
  void TearDown() override {
    peers_.clear();
    session_.reset();
    BridgeFixture::TearDown();
  }

  // Starts a program of the session and serves the host until a window of
  // the class (and title, when given) is there; the window, or 0 when the
  // program ended first or the wait ran out.
  win::HWND StartPeer(std::vector<std::string> argv, const char* className, const char* title = nullptr) {
    setenv("KAVORA_SESSION", name_.c_str(), 1);
    peers_.push_back(std::make_unique<Process>(argv, work_));
    unsetenv("KAVORA_SESSION");
    win::HWND found = 0;
    Until([&] { return (found = win::FindWindow(className, title)) != 0 || peers_.back()->Ended(); },
          [&] { session_->PumpUntilIdle(); });
    return found;
  }

  std::unique_ptr<win::AssembledSession> session_;
  std::vector<std::unique_ptr<Process>> peers_;
};

}  // namespace bridge_test
