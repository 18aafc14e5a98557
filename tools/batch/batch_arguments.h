// Helpers for the operations of kavora-batch: strict number parsing, the
// one-line error messages with their exit statuses and replacing the
// working image.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "tools/batch/batch_operation.h"

namespace kavora::batch {

// The range of a signed 16-bit parameter.
inline constexpr long kWordLow = std::numeric_limits<std::int16_t>::min();
inline constexpr long kWordHigh = std::numeric_limits<std::int16_t>::max();

// Writes "kavora-batch: message" to standard error, in the many-files form
// "kavora-batch: FILE: message"; returns kExitUsage.
int UsageError(const std::string& message);
// A usage error in the operation's arguments, which are the same for every
// file: the many-files form stops at it.
int ArgumentError(const std::string& message);
// Whether ArgumentError was called.
bool ArgumentsRefused();
// The file that later messages name (empty: none, as in the single form).
void ReportAbout(const std::string& file);
// Writes "kavora-batch: NAME refused" to standard error; returns kExitRefused.
int Refused(const char* operation);
// Writes "kavora-batch: NAME refused: REASON"; returns kExitRefused.
int Refused(const char* operation, const std::string& reason);
// kExitDone for a status of 1, else Refused(operation).
int StatusToExit(int status, const char* operation);

// A whole decimal number in [low, high] (optional sign, nothing else).
bool ParseInteger(std::string_view text, long low, long high, long& value);
// Exactly count numbers separated by commas, each in [low, high].
bool ParseIntegerList(std::string_view text, std::size_t count, long low, long high, std::vector<long>& values);
// The i-th argument as a number in [low, high]; false after
// reporting the bad argument.
bool ArgumentAt(const BatchContext& context, std::size_t i, const char* what, long low, long high, long& value);
// kExitDone when exactly count arguments were given, else a usage error.
int ExpectArguments(const BatchContext& context, std::size_t count, const char* operation);

// Makes replacement the working image, freeing the old one.
void ReplaceImage(BatchContext& context, ImageBlock replacement);

}  // namespace kavora::batch
