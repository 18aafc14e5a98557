/*
 * Answers one text command per call and keeps the images and operations between calls. A size
 * command builds both, and time and digest then find an operation by name. A digest describes the
 * operation's last run, so time comes before it.
 */
#include "bench/web/timing_commands.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "bench/common/best_of.h"
#include "image/parallel_rows.h"

namespace kavora::bench {

std::string TimingCommands::Answer(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "size") {
    int width = 0;
    int height = 0;
    words >> width >> height;
    return MakeImages(width, height);
  }
  if (command == "threads") {
    // The -1 survives when nothing follows the command; 0 is accepted and selects the default
    // threads.
    int count = -1;
    words >> count;
    if (count < 0) return "error threads wants a count";
    SetParallelThreadCount(count);
    return "ok " + std::to_string(ParallelThreadCount());
  }
  if (command == "names") {
    std::string names;
    for (const ProjectOperation& operation : operations_) names += (names.empty() ? "" : "\t") + operation.name;
    return names;
  }
  if (command == "time" || command == "digest") {
    std::string name;
    // The name is the rest of the line, since some, such as "ScaleImage up", contain spaces.
    std::getline(words >> std::ws, name);
    const ProjectOperation* operation = Find(name);
    if (operation == nullptr) return images_ ? "error no operation of that name" : "error no size set";
    char answer[32];
    if (command == "time")
      std::snprintf(answer, sizeof answer, "%.4f", OnceMilliseconds(operation->prepare, operation->run));
    else std::snprintf(answer, sizeof answer, "%016" PRIx64, operation->digest());
    return answer;
  }
  return "error unknown command: " + command;
}

std::string TimingCommands::MakeImages(int width, int height) {
  // The operations go first because their closures refer to the images.
  operations_.clear();
  images_.reset();
  // WholeImage stores the sides in 16 bits, hence the upper limit of 32767.
  if (width < 3 || height < 3 || width > 0x7FFF || height > 0x7FFF) return "error the size is out of range";
  images_ = std::make_unique<BenchImages>(width, height);
  if (!images_->Ready()) {
    images_.reset();
    return "error the images could not be made";
  }
  operations_ = MakeProjectOperations(*images_);
  return "ok";
}

// The pointer is good only until the next size command, which clears the list.
const ProjectOperation* TimingCommands::Find(const std::string& name) const {
  for (const ProjectOperation& operation : operations_)
    if (operation.name == name) return &operation;
  return nullptr;
}

}  // namespace kavora::bench
