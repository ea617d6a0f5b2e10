#pragma once
// The sample house exported once per FileVersion with the default options,
// for every end-to-end test to read: the house takes a while to write and to
// check, and the files of one version differ only in their moment of export.
// The export and the checkers run once per file: once per CTest run, in the
// folder that the run's test processes share (VK_TEST_SHARED_DIR), or once
// per process where there is no such folder. Tests only read these files.

#include <string>

#include "support/run_process.h"

struct HouseExport {
  ProcessResult result;  // what vkhost printed and returned
  std::string target;    // the --output given, without extension
  std::string path;      // the STEP file written
};

// The house in FileVersion "4", "9", "10" or "11" as a STEP file, exported
// on the first call of the run.
const HouseExport& houseExport(const std::string& fileVersion);

// The strict checkers' findings on that file, run on the first call: like
// expectCheckersFindNothing.
void expectHouseCheckersFindNothing(const std::string& fileVersion);
