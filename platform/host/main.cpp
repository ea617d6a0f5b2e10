// vkhost: the console host. It loads modules by name and runs their
// commands, reading the answers to their questions from standard input, and
// exports model files to IFC through the module WQ_IfcExport.

#include <iostream>

#include "host/host_command_line.h"
#include "host/host_exit.h"
#include "host/host_verbs.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_module.h"

namespace {

template <class... Verbs>
struct Dispatch : Verbs... {
  using Verbs::operator()...;
};

// Runs the verb; its errors go to standard error after its name, once the
// export's own lines on standard output are out.
template <class Request>
int runVerb(const Request& request, int (*verb)(const Request&)) {
  const auto fail = [](int code, const std::string& message) {
    std::cout.flush();
    std::cerr << "vkhost " << Request::kVerb << ": " << message << "\n";
    return code;
  };
  try {
    return verb(request);
  } catch (const HostError& e) {
    return fail(e.exitCode(), e.what());
  } catch (const VkError& e) {
    return fail(kExitFailed, e.description().toUtf8());
  } catch (const std::exception& e) {
    return fail(kExitFailed, std::string("unexpected error: ") + e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  int code = std::visit(Dispatch{[](int answered) { return answered; },
                                 [](const ExportRequest& r) { return runVerb(r, hostExport); },
                                 [](const OptionsRequest& r) { return runVerb(r, hostOptions); },
                                 [](const RunRequest& r) { return runVerb(r, hostRun); },
                                 [](const SummaryRequest& r) { return runVerb(r, hostSummary); }},
                        parseHostCommandLine(argc, argv));
  try {
    vkrxDynamicLinker()->unloadAll();
  } catch (const VkError& e) {
    std::cerr << "vkhost: while unloading modules: " << e.description().toUtf8() << "\n";
    code = kExitFailed;
  }
  return code;
}
