// What the two-process tests share: a private runtime folder of their own
// (XDG_RUNTIME_DIR points there, so the programs they start use it too), a
// session name unique to the test, and a bounded wait in real time.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tests/common/bmp_builder.h"

namespace bridge_test {

class BridgeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    work_ = temp_.path();
    runtime_ = work_ / "runtime";
    std::filesystem::create_directory(runtime_);
    chmod(runtime_.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    unsetenv("KAVORA_SESSION");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    name_ = std::string("t") + std::to_string(getpid()) + "-" + info->name();
    for (char& c : name_) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '-';
    }
    name_ = name_.substr(0, 60);
  }
  // Repeats step until done() or the bound passes; whether done.
  static bool Until(
      const std::function<bool()>& done, const std::function<void()>& step = [] {},
      std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::filesystem::path SessionFolder() const { return runtime_ / "kavora"; }
  std::filesystem::path SocketPath() const { return SessionFolder() / (name_ + ".sock"); }

  kavora::testing::TempDir temp_;
  std::filesystem::path work_;
  std::filesystem::path runtime_;
  std::string name_;
};

}  // namespace bridge_test
