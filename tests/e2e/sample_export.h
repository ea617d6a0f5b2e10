#pragma once
// A sample model exported by vkhost into a test's folder.

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_folder.h"
#include "support/run_process.h"

// Exports samples/<sample>.json in the FileVersion to "<sample>-<version>"
// in the folder, failing the test when vkhost does; the path of the file.
inline std::string exportSample(const E2eFolder& folder, const char* sample, const char* fileVersion) {
  const std::string target = folder / (std::string(sample) + "-" + fileVersion);
  const ProcessResult r =
      runProgram("vkhost", {"export", samplePath(std::string(sample) + ".json"), "--option",
                            std::string("FileVersion=") + fileVersion, "--output", target});
  EXPECT_EQ(r.exitCode, 0) << sample << " in FileVersion " << fileVersion << "\n" << r.out << r.err;
  return target + ".ifc";
}
