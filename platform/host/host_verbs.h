#pragma once
// The host's verbs. Each takes its request and returns the exit code, or
// throws HostError for a failure it has put into words.

#include "host/host_command_line.h"

int hostExport(const ExportRequest& request);
int hostOptions(const OptionsRequest& request);
int hostRun(const RunRequest& request);
int hostSummary(const SummaryRequest& request);
