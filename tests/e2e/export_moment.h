#pragma once
// A written STEP file compared across exports: everything but what depends on
// the moment of the export is the same for the same model and options.

#include <string>

// The STEP text without the time stamp of FILE_NAME (its second text) and
// without the CreationDate of every owner history (its last attribute).
inline std::string withoutMomentOfExport(std::string step) {
  const std::size_t name = step.find("FILE_NAME('");
  if (name != std::string::npos) {
    // The name before it is a STEP text: a quote inside it is doubled.
    std::size_t at = name + 11;
    while ((at = step.find('\'', at)) != std::string::npos && step.compare(at, 2, "''") == 0) at += 2;
    const std::size_t stampStart = at == std::string::npos ? at : step.find('\'', at + 1);
    const std::size_t stampEnd =
        stampStart == std::string::npos ? stampStart : step.find('\'', stampStart + 1);
    if (stampEnd != std::string::npos) step.erase(stampStart + 1, stampEnd - stampStart - 1);
  }
  for (std::size_t at = step.find("=IFCOWNERHISTORY("); at != std::string::npos;
       at = step.find("=IFCOWNERHISTORY(", at + 1)) {
    const std::size_t end = step.find(");", at);
    const std::size_t lastComma = end == std::string::npos ? end : step.rfind(',', end);
    if (lastComma != std::string::npos && lastComma > at) step.erase(lastComma + 1, end - lastComma - 1);
  }
  return step;
}
