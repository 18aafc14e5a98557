// op_timings: times the project's operations one run at a time, on the
// commands of bench/web/timing_commands.h. Natively it reads the commands
// from standard input and writes each answer as a line on standard output;
// in a web page (bench/web/page) the page hands each command to
// kavora_bench_ask and polls kavora_bench_answer, while main, on a worker
// thread of its own, answers them in turn.
#include <string>

#include "bench/web/timing_commands.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <condition_variable>
#include <mutex>
#include <optional>

namespace {

std::mutex mailboxLock;
std::condition_variable asked;
std::optional<std::string> question;
std::optional<std::string> answer;
std::string taken;  // the answer last handed to the page, kept while it reads it

}  // namespace

extern "C" {

// Hands the next command to main (one at a time: the page waits for each
// answer before it asks again).
EMSCRIPTEN_KEEPALIVE void kavora_bench_ask(const char* line) {
  const std::lock_guard<std::mutex> lock(mailboxLock);
  question = line;
  answer.reset();
  asked.notify_one();
}

// The answer to the last command once there is one (taken out of the
// mailbox), or null.
EMSCRIPTEN_KEEPALIVE const char* kavora_bench_answer() {
  const std::lock_guard<std::mutex> lock(mailboxLock);
  if (!answer) return nullptr;
  taken = *answer;
  answer.reset();
  return taken.c_str();
}
}

int main() {
  kavora::bench::TimingCommands commands;
  for (;;) {
    std::unique_lock<std::mutex> lock(mailboxLock);
    asked.wait(lock, [] { return question.has_value(); });
    const std::string line = *question;
    question.reset();
    lock.unlock();
    const std::string reply = commands.Answer(line);
    lock.lock();
    answer = reply;
  }
}

#else
#include <iostream>

int main() {
  kavora::bench::TimingCommands commands;
  for (std::string line; std::getline(std::cin, line);) std::cout << commands.Answer(line) << std::endl;
  return 0;
}
#endif
