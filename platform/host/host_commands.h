#pragma once
// The host's verbs. Each takes the arguments after the verb and returns the
// process exit code; usage errors return 2 after printing what was wrong.

#include <string>
#include <vector>

using HostArgs = std::vector<std::string>;

inline constexpr int kExitUsage = 2;

void printHostUsage();
int hostRun(const HostArgs& args);
int hostExport(const HostArgs& args);
int hostOptions(const HostArgs& args);
int hostSummary(const HostArgs& args);
