#include <cstdio>

#include "host/host_commands.h"

void printHostUsage() {
  std::fputs(
      "Usage: vkhost VERB [ARGUMENTS]\n"
      "\n"
      "Verbs:\n"
      "  --help, help                 show this text\n"
      "  run [--load MODULE]... COMMAND\n"
      "                               load the modules by name and run a registered command;\n"
      "                               its questions are read line by line from standard input\n"
      "\n"
      "Modules are looked up as lib<MODULE>.so in the folder of vkhost, then in the\n"
      "folders of VK_MODULE_PATH (separated by ':').\n"
      "Exit code: 0 done, 1 failed, 2 bad command line.\n",
      stdout);
}
