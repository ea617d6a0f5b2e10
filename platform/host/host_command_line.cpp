/*
 * Turns the program's arguments into the request of one verb. parseHostCommandLine registers four
 * verbs with CLI11 and binds their options to fields of local request objects, which parsing fills
 * in; the request of the verb that was met is returned. The verbs must be registered before
 * verbProblem runs, because it looks the first argument up among them. Whatever is answered on the
 * spot, such as help or an error, comes back as an int exit code instead.
 */
#include "host/host_command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "host/host_exit.h"

namespace {

const char* const kModuleSearch =
    "Modules are looked up as lib<MODULE>.so in the folder of vkhost, then in the folders of\n"
    "VK_MODULE_PATH (separated by ':').\n";

// The codes are spelled out as text here and in the verbs' footers, so a changed constant in
// host_exit.h has to be carried over by hand.
const char* const kExitCodes =
    "Exit codes: 0 done, 1 failed, 2 file not written, 3 no database (the model file could not\n"
    "be read), 64 bad command line. 'vkhost VERB --help' tells what each verb returns.\n";

const char* const kExportFooter =
    "The file is PATH (default: the model file's path) with its extension replaced by that of\n"
    "option FileType (1 .ifc, 2 .ifcxml, 3 .ifczip, 4 .h5). 'vkhost options' lists the options.\n"
    "Exit codes: the export's result, 0 written, 1 failed, 2 not written (also when PATH names\n"
    "a folder, a folder that does not exist or the model file), 3 no database (the model file\n"
    "could not be read); 64 bad command line or option value.\n";

const char* const kRunFooter =
    "The command's questions are answered line by line from standard input. A command that\n"
    "works on a model's database is not started without --model.\n"
    "Exit codes: the result the command reports (0 when it reports none), 1 it failed, its\n"
    "input ended or a module could not be loaded, 3 the model file could not be read or the\n"
    "command needs one, 64 bad command line or a command that is not registered.\n";

const char* const kSummaryFooter =
    "Lengths are in the model's display unit.\n"
    "Exit codes: 0 done, 1 failed, 3 the model file could not be read, 64 bad command line.\n";

// "vkhost export: MODEL is required (vkhost export --help)": the verb being
// parsed names the help to read.
std::string failureMessage(const CLI::App* app, const CLI::Error& error) {
  std::string who = "vkhost";
  // Without a filter, get_subcommands returns the verbs met on the command line, not all
  // registered ones; an error before any verb leaves plain "vkhost".
  for (const CLI::App* verb : app->get_subcommands()) who += " " + verb->get_name();
  return who + ": " + error.what() + " (" + who + " --help)\n";
}

// What is wrong with the verb, when something is: CLI11 would take a word
// that is no verb for a stray argument.
std::string verbProblem(const CLI::App& app, int argc, const char* const* argv) {
  if (argc < 2) return "which verb?";
  const std::string first = argv[1];
  const auto named = [&first](const CLI::App* verb) { return verb->check_name(first); };
  // An empty result means no problem was found. Words starting with '-' are left to CLI11, so that
  // --help and --version work without a verb, while "exprt" matches no registered name and is
  // reported as unknown.
  if (first.empty() || first[0] == '-' || !app.get_subcommands(named).empty()) return {};
  return "unknown verb " + first;
}

}  // namespace

HostRequest parseHostCommandLine(int argc, const char* const* argv) {
  CLI::App app(
      "vkhost: the console host of WQ IfcExport. It reads model files into a BIM database,\n"
      "exports them to IFC with the module WQ_IfcExport and runs the commands of modules.",
      "vkhost");
  app.set_version_flag("--version", std::string("vkhost ") + VK_HOST_VERSION);
  // Exactly one verb is required; the choice of request at the end relies on it.
  app.require_subcommand(1);
  app.failure_message(failureMessage);
  app.footer(std::string(kModuleSearch) + kExitCodes);
  app.get_formatter()->label("SUBCOMMAND", "VERB");

  // CLI11 keeps references to the fields bound below and writes to them during parse, so each
  // request object has to live until then.
  ExportRequest exportRequest;
  CLI::App* exportVerb =
      app.add_subcommand("export", "Export a model file to IFC with the module WQ_IfcExport");
  exportVerb->add_option("MODEL", exportRequest.model, "the model file")->required();
  // Each --option takes a single value and is repeated for more. An option bound to a vector could
  // otherwise go on taking the words after it, MODEL among them.
  exportVerb->add_option("--option", exportRequest.assignments, "set an export option (repeatable)")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false);
  exportVerb->add_option("-o,--output", exportRequest.output, "the file to write")->type_name("PATH");
  exportVerb->group("Verbs");
  exportVerb->footer(kExportFooter);

  CLI::App* optionsVerb =
      app.add_subcommand("options", "List the export options with their kind and default");
  optionsVerb->group("Verbs");
  optionsVerb->footer("Exit codes: 0 done, 64 bad command line.\n");

  RunRequest runRequest;
  CLI::App* runVerb = app.add_subcommand("run", "Load modules by name and run one of their commands");
  runVerb->add_option("COMMAND", runRequest.command, "the registered command to run")->required();
  // One module for each --load, so in "run --load A B" the word B is the COMMAND and not a second
  // module.
  runVerb->add_option("--load", runRequest.modules, "load this module first (repeatable)")
      ->type_name("MODULE")
      ->allow_extra_args(false);
  runVerb->add_option("--model", runRequest.model, "the model file whose database the command works on")
      ->type_name("FILE");
  runVerb->group("Verbs");
  runVerb->footer(std::string(kRunFooter) + kModuleSearch);

  SummaryRequest summaryRequest;
  CLI::App* summaryVerb =
      app.add_subcommand("summary", "Show a model file's element counts per class, its levels and extents");
  summaryVerb->add_option("MODEL", summaryRequest.model, "the model file")->required();
  summaryVerb->group("Verbs");
  summaryVerb->footer(kSummaryFooter);

  // This check comes before parse so that a missing or mistyped verb gets a message of its own,
  // with the same exit code as other usage errors.
  if (const std::string problem = verbProblem(app, argc, argv); !problem.empty()) {
    std::cerr << "vkhost: " << problem << " (vkhost --help lists the verbs)\n";
    return kExitUsage;
  }
  try {
    // CLI11 reports help and version requests by exception too, as kinds of ParseError. app.exit
    // prints the text, using failureMessage for errors, and returns 0 only for the requests that
    // are no error.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and the version are answered with 0; every error has our one code.
    return app.exit(e, std::cout, std::cerr) == 0 ? kExitDone : kExitUsage;
  }
  // Summary is what remains once the other three verbs are ruled out, so a verb added above needs
  // its own test here or it would be returned as a SummaryRequest.
  if (exportVerb->parsed()) return exportRequest;
  if (optionsVerb->parsed()) return OptionsRequest{};
  if (runVerb->parsed()) return runRequest;
  return summaryRequest;
}
