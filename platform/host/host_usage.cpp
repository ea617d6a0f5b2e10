/*
 * Prints the command line help on standard output.
 */
#include <cstdio>

#include "host/host_commands.h"

void printHostUsage() {
  // The adjacent literals join into one text, so each line must bring its own line break; fputs
  // adds none at the end. It also reads no format, so a percent sign could stand here as it is.
  // The text is fixed and not built from the parser or the exit code constants, so a changed verb,
  // option or code has to be changed here as well.
  std::fputs(
      "Usage: vkhost VERB [ARGUMENTS]\n"
      "\n"
      "Verbs:\n"
      "  --help, help                 show this text\n"
      "  run [--load MODULE]... COMMAND [--model FILE]\n"
      "                               load the modules by name and run a registered command on\n"
      "                               the model file's database; its questions are read line by\n"
      "                               line from standard input\n"
      "  export MODEL [--option Key=Value]... [--output PATH]\n"
      "                               export the model file to IFC with the module WQ_IfcExport;\n"
      "                               the file is PATH (default: the model's path) with the\n"
      "                               extension of option FileType; exit code: the export's result\n"
      "                               (0 written, 1 failed, 2 not written, 3 no database)\n"
      "  options                      list the export options with their kind and default\n"
      "  summary MODEL                the model's element counts per class, its levels by\n"
      "                               elevation and its extents (in feet)\n"
      "\n"
      "Modules are looked up as lib<MODULE>.so in the folder of vkhost, then in the\n"
      "folders of VK_MODULE_PATH (separated by ':').\n"
      "Exit code of the other verbs: 0 done, 1 failed, 2 bad command line.\n",
      stdout);
}
