/*
 * Walks the words of the command line once, left to right, and sorts them into operands and
 * options. A word that starts with "--" is paired with its value here and passed to TakeOption,
 * which checks the pair before storing it. Throughout, -1 means "go on" and any status from 0 up
 * ends the parsing at once, with options only partly filled.
 */
#include "tools/batch/batch_options.h"

#include <optional>
#include <string_view>

#include "tools/batch/batch_arguments.h"

namespace kavora::batch {
namespace {

bool ParseRegion(const std::string& text, ImageRegion& region) {
  std::vector<long> v;
  // One range serves all four numbers, so the signs of W and H need their own test: "-5,0,10,10"
  // passes, "0,0,-1,10" does not, and a width of 0 does.
  if (!ParseIntegerList(text, 4, kWordLow, kWordHigh, v) || v[2] < 0 || v[3] < 0) return false;
  region.x = static_cast<std::int16_t>(v[0]);
  region.y = static_cast<std::int16_t>(v[1]);
  region.width = static_cast<std::int16_t>(v[2]);
  region.height = static_cast<std::int16_t>(v[3]);
  return true;
}

// Marks the start of the files; a usage error when a form was chosen already.
int StartFiles(BatchOptions& options) {
  if (options.ManyFiles()) return UsageError("give --output-dir or --in-place once");
  // With "invert --in-place a.bmp b.bmp" one operand is stored by now, so firstFile is 1 and a.bmp
  // is operands[1].
  options.firstFile = options.operands.size();
  return -1;
}

// Whether the option is followed by a value.
bool WantsValue(std::string_view name) { return name == "--region" || name == "--output-dir" || name == "--lang"; }

// One option with its value (the next word, or after "="); -1 when taken.
int TakeOption(std::string_view name, const std::optional<std::string>& value, BatchOptions& options) {
  const std::string shown(name);
  const bool wantsValue = WantsValue(name);
  // Unknown names must go first: the last branch below takes whatever is left to be --in-place.
  if (!wantsValue && name != "--help" && name != "--version" && name != "--in-place")
    return UsageError("unknown option '" + shown + "' (try --help)");
  if (wantsValue && !value) return UsageError(shown + " wants a value");
  if (!wantsValue && value) return UsageError(shown + " takes no value");
  if (name == "--help") {
    options.help = true;
  } else if (name == "--version") {
    options.version = true;
  } else if (name == "--region") {
    if (!ParseRegion(*value, options.region))
      return UsageError("bad argument --region: expected X,Y,W,H with W and H not negative");
    options.hasRegion = true;
  } else if (name == "--lang") {
    options.lang = *value;
  } else if (name == "--output-dir") {
    // ManyFiles() tells this form by a non-empty outputDir, so an empty folder name would go
    // unnoticed.
    if (value->empty()) return UsageError("--output-dir wants a folder");
    // Runs before outputDir is set; afterwards ManyFiles() would be true and the first use would
    // be refused as a second.
    if (int bad = StartFiles(options); bad >= 0) return bad;
    options.outputDir = *value;
  } else {  // --in-place
    if (int bad = StartFiles(options); bad >= 0) return bad;
    options.inPlace = true;
  }
  return -1;
}

}  // namespace

int ParseBatchOptions(int argc, char** argv, BatchOptions& options) {
  options = BatchOptions{};
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (optionsEnded || !word.starts_with("--")) {
      options.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    std::optional<std::string> value;
    // Splits at the first "=", so "--output-dir=a=b" names the folder "a=b".
    if (const std::size_t eq = word.find('='); eq != std::string::npos) {
      value = word.substr(eq + 1);
      word.resize(eq);
    } else if (WantsValue(word) && i + 1 < argc) {
      // The next word is taken whatever it looks like, even one starting with "--".
      value = argv[++i];
    }
    if (int bad = TakeOption(word, value, options); bad >= 0) return bad;
  }
  return -1;
}

}  // namespace kavora::batch
