#pragma once
// The command line of quillorn-batch.
//
//   quillorn-batch day.csv                      -> inputs {"day.csv"}
//   quillorn-batch --separator tab --header -   -> separator '\t', header, inputs {"-"}
//   quillorn-batch --odds 2.10 3.20 3.50 1.95 3.40 3.60   -> odds mode with those six texts
//   quillorn-batch --header --columns B365H,B365D,B365A,PSH,PSD,PSA season.csv
//                                               -> those six header columns are the odds
//   quillorn-batch --separator x                -> error "--separator: ..."
#include <array>
#include <string>
#include <vector>

#include "batch/batch.h"

namespace quillorn::batch {

struct CommandLine {
  BatchOptions batch;
  std::vector<std::string> inputs;  // "-" is standard input; none means standard input
  bool odds_mode = false;
  std::array<std::string, 6> odds;
  bool help = false;
  bool version = false;
  std::string error;  // set when the command line is wrong
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The text of --help.
extern const char* const kUsage;

}  // namespace quillorn::batch
