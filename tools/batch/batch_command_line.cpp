/*
 * Runs the batch program from its command line to its exit status. RunBatch parses the options,
 * builds the operation table and goes to RunSingle or RunMany; both turn the operation's words
 * into a Job with MakeJob and pass it to RunJob, which reads, processes and writes one picture.
 * The checking steps return an exit status to stop with, or -1 to go on, so callers test for a
 * value of 0 or more. RunMany also records the identity of every input before the first write, so
 * that no result replaces another input.
 */
#include "tools/batch/batch_command_line.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "image/image_block.h"
#include "image/image_lock.h"
#include "image/memory_guard.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/translation.h"
#include "project_version.h"
#include "tools/batch/batch_arguments.h"
#include "tools/batch/batch_input.h"
#include "tools/batch/batch_operation.h"
#include "tools/batch/batch_options.h"
#include "tools/batch/batch_output.h"
#include "tools/batch/batch_progress.h"

namespace kavora::batch {
namespace {

void Append(BatchOperations& table, const BatchOperations& rows) {
  table.insert(table.end(), rows.begin(), rows.end());
}

// The operation table: each group of rows is appended here.
BatchOperations AllOperations() {
  // The order of the groups is the order of the help listing, and FindOperation takes the first
  // row whose name matches.
  BatchOperations table;
  Append(table, PointOperations());
  Append(table, FilterOperations());
  Append(table, ColourOperations());
  Append(table, ResizeOperations());
  Append(table, EffectOperations());
  return table;
}

void PrintHelp(const BatchOperations& table) {
  std::fputs(
      "usage: kavora-batch [OPTIONS] IN OUT OP [ARGS...]\n"
      "       kavora-batch [OPTIONS] OP [ARGS...] --output-dir DIR FILE...\n"
      "       kavora-batch [OPTIONS] OP [ARGS...] --in-place FILE...\n"
      "       kavora-batch --help | --version\n"
      "Applies OP to the region (the whole image without --region) of IN and writes OUT.\n"
      "IN is a BMP or PNG file, told apart by its content; - reads standard input (at most 64 MiB).\n"
      "OUT ending in .png is written as PNG (8-bit RGB), ending in .bmp or without an extension as\n"
      "BMP; any other extension is refused. - writes a BMP to standard output; a device or FIFO is\n"
      "written directly, a file is replaced whole.\n"
      "PNG input: grey, palette and 16-bit files are read as 8-bit RGB, interlaced ones too; an\n"
      "alpha channel is composited over black (each channel times alpha / 255, rounded).\n"
      "The many-files form applies OP to each FILE and writes DIR/NAME (--output-dir) or replaces\n"
      "FILE (--in-place), each whole as above; a failure is reported by the file's name and the\n"
      "others go on. On a terminal standard error shows the count of pictures done.\n"
      "Options may stand anywhere; -- ends them.\n"
      "  --region X,Y,W,H    the region OP works on\n"
      "  --output-dir DIR    the many-files form, the results in DIR\n"
      "  --in-place          the many-files form, each FILE replaced\n"
      "  --lang ja|en        the language of the texts shown (default ja; also KAVORA_LANG)\n"
      "SIZE (scale, reduce-and, reduce-fade): W H in pixels; P% (both axes); P% Q%; W or H may\n"
      "each be a percentage; WxH; Wx or xH keep the aspect ratio. A percentage or a kept ratio\n"
      "is rounded to the nearest pixel, halves up, and is at least 1.\n"
      "Exit status: 0 done, 1 refused (many files: any failed), 2 usage or file error.\n\n"
      "operations:\n",
      stdout);
  for (const BatchOperation& op : table) std::printf("  %-12s %s\n", op.name, win::Tr(op.synopsis));
}

const BatchOperation* FindOperation(const BatchOperations& table, const std::string& name) {
  for (const BatchOperation& op : table)
    if (name == op.name) return &op;
  return nullptr;
}

// What runs on each picture: the operation, its words and the region.
struct Job {
  // Points into the operation table, which must outlive the job; RunBatch holds the table until
  // the run ends.
  const BatchOperation* operation = nullptr;
  std::vector<std::string> arguments;
  ImageRegion region;
  bool hasRegion = false;
};

// The job from the options and its words (OP ARGS...); an exit status when
// it is not usable, else -1.
int MakeJob(const BatchOptions& options, const BatchOperations& table, std::vector<std::string> words, Job& job) {
  if (words.empty()) return UsageError("no operation given (try --help)");
  job.operation = FindOperation(table, words.front());
  if (job.operation == nullptr) return UsageError("unknown operation '" + words.front() + "' (try --help)");
  // The first word is the operation and the rest are its arguments: "scale 50%" gives the
  // operation scale with the one argument "50%".
  job.arguments.assign(words.begin() + 1, words.end());
  job.region = options.region;
  job.hasRegion = options.hasRegion;
  const std::string name = job.operation->name;
  // Region use is checked here, before a picture is read, so a wrong command line fails without
  // touching a file.
  if (job.operation->region == RegionUse::kRequired && !job.hasRegion) return UsageError(name + " requires --region");
  if (job.operation->region == RegionUse::kUnused && job.hasRegion)
    return UsageError(name + " works on the whole image and takes no --region");
  return -1;
}

// Whether the operations see the picture's pixels: a 16-bit BMP is read at
// its depth, where they read none and write none.
bool HasWorkablePixels(ImageBlock image) {
  const ImageLock lock(image);
  // An image that cannot be locked counts as unworkable too, and its depth is not looked at.
  return lock.Locked() && lock.Cursor().bitsPerPixel == 24;
}

// Reads in, runs the job on it and writes out; the exit status.
int RunJob(const Job& job, const std::string& in, const std::string& out) {
  BatchContext context;
  context.arguments = job.arguments;
  context.region = job.region;
  context.hasRegion = job.hasRegion;
  context.image = ReadPicture(in);
  if (context.image == 0) return kExitUsage;
  if (!HasWorkablePixels(context.image)) {
    FreeImageIfAny(context.image);
    return Refused(job.operation->name, "a 16-bit picture has no pixels the operations work on (24-bit only)");
  }
  // The job is shared by all files, so the image just read is set in this context's own copy of
  // the region.
  context.region.image = context.image;
  // Without --region the size comes from each picture, so files of different sizes are each
  // covered whole.
  if (!context.hasRegion) GetImageSize(context.image, context.region.width, context.region.height);
  int status = job.operation->run(context);
  if (status == kExitDone && context.writeOutput) {
    // The handle is taken from the context after the run, because an operation may have put a new
    // image there with ReplaceImage. It is cleared before the write, so the free below does not
    // touch the block handed to WriteOutput.
    ImageBlock result = context.image;
    context.image = 0;
    if (!WriteOutput(out, result)) status = kExitUsage;
  }
  // Frees the image when the operation failed or asked for no output.
  FreeImageIfAny(context.image);
  return status;
}

int RunSingle(const BatchOptions& options, const BatchOperations& table) {
  const std::vector<std::string>& words = options.operands;
  // IN, OUT and OP are the least that can work; the operation's own arguments are counted later.
  if (words.size() < 3) return UsageError("too few arguments (try --help)");
  Job job;
  if (int bad = MakeJob(options, table, {words.begin() + 2, words.end()}, job); bad >= 0) return bad;
  return RunJob(job, words[0], words[1]);
}

// Where the many-files form writes the result of file.
std::string ResultName(const BatchOptions& options, const std::string& file) {
  if (options.inPlace) return file;
  // Only the part after the last slash is kept: "a/b.bmp" with the folder "out" gives "out/b.bmp".
  const std::size_t slash = file.rfind('/');
  return options.outputDir + "/" + (slash == std::string::npos ? file : file.substr(slash + 1));
}

// A usage error unless the many-files form can start.
int CheckManyFiles(const BatchOptions& options) {
  // The operands before firstFile are the operation and its arguments, so an index at the end
  // means that no file follows them.
  if (options.firstFile >= options.operands.size()) return UsageError("no FILE given (try --help)");
  for (std::size_t i = options.firstFile; i < options.operands.size(); ++i) {
    if (options.operands[i] == "-") return UsageError("- (standard input) is read in the single form only");
  }
  // In place there is no output folder to check.
  if (options.inPlace) return -1;
  struct stat folder {};
  if (::stat(options.outputDir.c_str(), &folder) != 0)
    return UsageError("--output-dir '" + options.outputDir + "': " + std::strerror(errno));
  if (!S_ISDIR(folder.st_mode)) return UsageError("--output-dir '" + options.outputDir + "': not a folder");
  return -1;
}

// A file's identity: the same under each of its names.
using FileIdentity = std::pair<dev_t, ino_t>;

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link and its target get the same identity, as do two hard
  // links. A path that cannot be looked up has none.
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

// The input files as they are before anything is written: each one's
// identity, and the first file given under each identity.
struct InputFiles {
  explicit InputFiles(const std::vector<std::string>& files) : names(files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      // An entry is added even when the lookup fails, so that identities keeps the same indexes as
      // names.
      identities.push_back(IdentityOf(files[i]));
      // emplace leaves an existing entry alone, so a file given twice keeps its lowest index.
      if (identities.back()) first.emplace(*identities.back(), i);
    }
  }
  // A reference, not a copy: the vector given to the constructor must outlive this object.
  const std::vector<std::string>& names;
  std::vector<std::optional<FileIdentity>> identities;
  std::map<FileIdentity, std::size_t> first;
};

// Why the result of input i must not be written to result, or "": in place,
// a file given again under another name would be worked on twice; into the
// output folder, the result would replace another input.
std::string InputConflict(const BatchOptions& options, const InputFiles& inputs, std::size_t i,
                          const std::string& result) {
  const std::optional<FileIdentity> own = inputs.identities[i];
  const std::optional<FileIdentity> target = options.inPlace ? own : IdentityOf(result);
  // With no identity there is no known file that the result could replace.
  if (!target) return "";
  const auto found = inputs.first.find(*target);
  if (found == inputs.first.end()) return "";
  if (options.inPlace) {
    // The first mention passes and later ones are refused: with a.bmp at 0 and a link to it at 1,
    // the lookup gives 0 for both, and only 1 is greater than that.
    return found->second < i ? "'" + result + "' is the same file as '" + inputs.names[found->second] + "'" : "";
  }
  // A result that lands on its own input is allowed, as when the output folder is the one holding
  // the file.
  return target != own ? "'" + result + "' is the input '" + inputs.names[found->second] + "'" : "";
}

int RunMany(const BatchOptions& options, const BatchOperations& table) {
  if (int bad = CheckManyFiles(options); bad >= 0) return bad;
  const auto& words = options.operands;
  const auto firstFile = words.begin() + static_cast<std::ptrdiff_t>(options.firstFile);
  Job job;
  if (int bad = MakeJob(options, table, {words.begin(), firstFile}, job); bad >= 0) return bad;
  const std::vector<std::string> files(firstFile, words.end());
  // Built before the loop because replacing a file whole can give its name a new inode, and a
  // later lookup would then miss the match.
  const InputFiles inputs(files);
  // Catches clashes between results, which the input check does not look for: a/x.bmp and b/x.bmp
  // both become x.bmp in the output folder, and the second is refused once the first is written.
  std::map<std::string, std::string> written;  // result name -> the file it came from
  bool anyFailed = false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // i is the number of pictures already dealt with, failed ones included.
    ShowProgress(i, files.size());
    const std::string& file = files[i];
    const std::string result = ResultName(options, file);
    // Set before the checks, so that their messages name the file as well.
    ReportAbout(file);
    if (const std::string conflict = InputConflict(options, inputs, i, result); !conflict.empty()) {
      UsageError("not written: " + conflict);
      anyFailed = true;
      continue;
    }
    if (const auto earlier = written.find(result); earlier != written.end()) {
      UsageError("not written: '" + result + "' holds the result of '" + earlier->second + "'");
      anyFailed = true;
      continue;
    }
    // Only a result written takes its name: a file that failed leaves it free.
    if (RunJob(job, file, result) == kExitDone) {
      written.emplace(result, file);
    } else {
      anyFailed = true;
    }
    ReportAbout("");
    // Bad arguments would fail for every file in the same way, so the run ends here instead of
    // repeating the message. Results already written stay.
    if (ArgumentsRefused()) return kExitUsage;
  }
  ShowProgress(files.size(), files.size());
  FinishProgressLine();
  // One failure of whatever kind makes the whole run end with kExitRefused, even where RunJob gave
  // kExitUsage for the file.
  return anyFailed ? kExitRefused : kExitDone;
}

}  // namespace

int RunBatch(int argc, char** argv) {
  // Comes first, so that it is in force before any output is started.
  win::RemoveTemporaryFileOnSignals();
  BatchOptions options;
  if (int bad = ParseBatchOptions(argc, argv, options); bad >= 0) return bad;
  // Must come before PrintHelp, which passes each synopsis through win::Tr.
  win::ChooseLanguage(options.lang, "kavora-batch");
  const BatchOperations table = AllOperations();
  // Help and version end the run before any picture is read; help wins when both are given.
  if (options.help) {
    PrintHelp(table);
    return kExitDone;
  }
  if (options.version) {
    std::printf("kavora-batch %s\n", kProjectVersion);
    return kExitDone;
  }
  return options.ManyFiles() ? RunMany(options, table) : RunSingle(options, table);
}

}  // namespace kavora::batch
