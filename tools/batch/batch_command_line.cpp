/*
 * Runs one command line from start to exit status: it builds the operation table, parses the words
 * into a CommandLine, reads IN, runs the chosen row on the context and writes the result. The
 * context carries the working image throughout, and an operation may replace that image or clear
 * writeOutput. Ownership stays with the context until the image is handed to WriteOutput. The
 * chosen operation is a pointer into the table, so the table must stay alive and unchanged until
 * the run ends.
 */
#include "tools/batch/batch_command_line.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "image/image_block.h"
#include "image/memory_guard.h"
#include "platform/kernel/atomic_file.h"
#include "tools/batch/batch_output.h"
#include "tools/batch/batch_arguments.h"
#include "tools/batch/batch_operation.h"

namespace kavora::batch {
namespace {

void Append(BatchOperations& table, const BatchOperations& rows) {
  table.insert(table.end(), rows.begin(), rows.end());
}

// The operation table: each group of rows is appended here.
BatchOperations AllOperations() {
  BatchOperations table;
  Append(table, PointOperations());
  Append(table, FilterOperations());
  Append(table, ColourOperations());
  Append(table, ResizeOperations());
  Append(table, EffectOperations());
  return table;
}

void PrintHelp(const BatchOperations& table) {
  std::printf("usage: kavora-batch IN.bmp OUT.bmp [--region X,Y,W,H] OP [ARGS...]\n");
  std::printf("       kavora-batch --help\n");
  std::printf("Applies OP to the region (the whole image without --region) and writes OUT\n");
  std::printf("(- for standard output; a device or FIFO is written directly, a file is replaced whole).\n");
  std::printf("Exit status: 0 done, 1 refused, 2 usage or file error.\n\noperations:\n");
  for (const BatchOperation& op : table) std::printf("  %-12s %s\n", op.name, op.synopsis);
}

// The match is exact and case-sensitive, and the first row with the name wins. The pointer
// returned becomes invalid if the table is resized or destroyed.
const BatchOperation* FindOperation(const BatchOperations& table, const std::string& name) {
  for (const BatchOperation& op : table)
    if (name == op.name) return &op;
  return nullptr;
}

bool ParseRegion(const std::string& text, ImageRegion& region) {
  std::vector<long> v;
  // The size test relies on ParseIntegerList having delivered exactly four values. Zero sizes pass
  // here and are left to the operations; crop, for one, refuses them. region is untouched on
  // failure, and its image is filled in later by RunBatch.
  if (!ParseIntegerList(text, 4, kWordLow, kWordHigh, v) || v[2] < 0 || v[3] < 0) return false;
  region.x = static_cast<std::int16_t>(v[0]);
  region.y = static_cast<std::int16_t>(v[1]);
  region.width = static_cast<std::int16_t>(v[2]);
  region.height = static_cast<std::int16_t>(v[3]);
  return true;
}

// -1 when the operation can run with or without the region as given, else
// the usage error's status.
int CheckRegionUse(const BatchOperation& operation, bool hasRegion) {
  const std::string name = operation.name;
  if (operation.region == RegionUse::kRequired && !hasRegion) return UsageError(name + " requires --region");
  if (operation.region == RegionUse::kUnused && hasRegion)
    return UsageError(name + " works on the whole image and takes no --region");
  // -1 is used because 0 already means kExitDone. A kOptional row always gets here.
  return -1;
}

// What the words were parsed into; operation points into the table that was passed to
// ParseCommandLine and does not own the row.
struct CommandLine {
  std::string in;
  std::string out;
  const BatchOperation* operation = nullptr;
  BatchContext context;
};

// Fills the command line; an exit status when it is not usable, else -1.
int ParseCommandLine(int argc, char** argv, const BatchOperations& table, CommandLine& line) {
  // The shortest usable line is program, IN, OUT and OP, which makes argc 4 with OP at index 3.
  if (argc < 4) return UsageError("too few arguments (try --help)");
  line.in = argv[1];
  line.out = argv[2];
  int next = 3;
  if (std::strcmp(argv[next], "--region") == 0) {
    // The bound is tested before argv[next + 1] is read, since --region may be the last word.
    if (next + 1 >= argc || !ParseRegion(argv[next + 1], line.context.region))
      return UsageError("bad argument --region: expected X,Y,W,H with W and H not negative");
    line.context.hasRegion = true;
    next += 2;
  }
  // Needed only after --region: "IN OUT --region 0,0,8,8" has argc 5 and moves next from 3 to 5,
  // leaving no word for OP.
  if (next >= argc) return UsageError("no operation given (try --help)");
  line.operation = FindOperation(table, argv[next]);
  if (line.operation == nullptr) return UsageError(std::string("unknown operation '") + argv[next] + "' (try --help)");
  line.context.arguments.assign(argv + next + 1, argv + argc);
  return CheckRegionUse(*line.operation, line.context.hasRegion);
}

}  // namespace

int RunBatch(int argc, char** argv) {
  win::RemoveTemporaryFileOnSignals();
  BatchOperations table = AllOperations();
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    PrintHelp(table);
    return kExitDone;
  }
  CommandLine line;
  // Any status from 0 up ends the run here, before a file is opened.
  if (int bad = ParseCommandLine(argc, argv, table, line); bad >= 0) return bad;
  BatchContext& context = line.context;
  context.image = ReadImageArgument(line.in);
  if (context.image == 0) return kExitUsage;
  // The region can name its image only now that IN has been read. Without --region its width and
  // height come from the image as well, so operations can use context.region in both cases.
  context.region.image = context.image;
  if (!context.hasRegion) {
    GetImageSize(context.image, context.region.width, context.region.height);
  }
  int status = line.operation->run(context);
  if (status == kExitDone && context.writeOutput) {
    ImageBlock result = context.image;
    // WriteOutput consumes the image whether or not it succeeds, so the context gives it up first;
    // otherwise the call below would free it a second time.
    context.image = 0;
    if (!WriteOutput(line.out, result)) status = kExitUsage;
  }
  // Still holds an image when the operation refused, failed on its arguments or cleared
  // writeOutput.
  FreeImageIfAny(context.image);
  return status;
}

}  // namespace kavora::batch
