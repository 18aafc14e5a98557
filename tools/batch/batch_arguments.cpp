/*
 * Turns operation arguments into checked numbers and reports each failure as one line on standard
 * error, paired with the exit status to return. Messages go through Report, which reads the file
 * name that ReportAbout stored. ArgumentError also raises a flag that stays set, and the
 * many-files loop asks for it through ArgumentsRefused.
 */
#include "tools/batch/batch_arguments.h"

#include <charconv>
#include <cstdio>

#include "image/image_block.h"
#include "tools/batch/batch_progress.h"

namespace kavora::batch {
namespace {

std::string reportedFile;
bool argumentsRefused = false;

void Report(const std::string& message) {
  // The progress count is shown on standard error too, so its line is cleared before the message.
  ClearProgressLine();
  if (reportedFile.empty()) {
    std::fprintf(stderr, "kavora-batch: %s\n", message.c_str());
  } else {
    std::fprintf(stderr, "kavora-batch: %s: %s\n", reportedFile.c_str(), message.c_str());
  }
}

}  // namespace

int UsageError(const std::string& message) {
  Report(message);
  return kExitUsage;
}

int ArgumentError(const std::string& message) {
  argumentsRefused = true;
  return UsageError(message);
}

bool ArgumentsRefused() { return argumentsRefused; }

void ReportAbout(const std::string& file) { reportedFile = file; }

int Refused(const char* operation) {
  Report(std::string(operation) + " refused");
  return kExitRefused;
}

int Refused(const char* operation, const std::string& reason) {
  Report(std::string(operation) + " refused: " + reason);
  return kExitRefused;
}

int StatusToExit(int status, const char* operation) { return status == 1 ? kExitDone : Refused(operation); }

bool ParseInteger(std::string_view text, long low, long high, long& value) {
  // std::from_chars takes a minus but no plus, so one leading plus is dropped: "+12" is read as
  // 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // In "12px" the parse ends before the last character, and a number too big for long sets error;
  // value then keeps what it had.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high)
    return false;
  value = parsed;
  return true;
}

bool ParseIntegerList(std::string_view text, std::size_t count, long low, long high, std::vector<long>& values) {
  values.clear();
  for (;;) {
    std::size_t comma = text.find(',');
    long value = 0;
    // An empty piece fails here, so "3,,5" and "3,5," are both refused, with values holding the
    // numbers read so far.
    if (!ParseInteger(text.substr(0, comma), low, high, value)) return false;
    values.push_back(value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values.size() == count;
}

bool ArgumentAt(const BatchContext& context, std::size_t i, const char* what, long low, long high, long& value) {
  if (i < context.arguments.size() && ParseInteger(context.arguments[i], low, high, value)) return true;
  ArgumentError(std::string("bad argument ") + what + ": '" +
                (i < context.arguments.size() ? context.arguments[i] : "") + "' (expected " + std::to_string(low) +
                " to " + std::to_string(high) + ")");
  return false;
}

int ExpectArguments(const BatchContext& context, std::size_t count, const char* operation) {
  if (context.arguments.size() == count) return kExitDone;
  return ArgumentError(std::string(operation) + " takes " + std::to_string(count) + " argument" +
                       (count == 1 ? "" : "s") + ", got " + std::to_string(context.arguments.size()));
}

void ReplaceImage(BatchContext& context, ImageBlock replacement) {
  // The old block is freed first, so replacement must be a different block.
  FreeImageIfAny(context.image);
  context.image = replacement;
}

}  // namespace kavora::batch
