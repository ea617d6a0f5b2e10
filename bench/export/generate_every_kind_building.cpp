// Writes a synthetic building of every element kind of a given size:
//   generate_every_kind_building ELEMENTS FILE

#include <cstdio>
#include <string>

#include "every_kind_building.h"
#include "synthetic_writer.h"

int main(int argc, char** argv) {
  long count = 0;
  std::string path;
  if (!vkhvReadGeneratorArguments(argc, argv, count, path)) return 2;
  if (!vkhvWriteSyntheticModel(path, generateEveryKindBuilding(static_cast<int>(count)))) return 1;
  std::printf("%s: about %ld elements\n", path.c_str(), count);
  return 0;
}
