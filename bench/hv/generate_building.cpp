// Writes a synthetic building of a given size to a model file:
//   vkhv_generate_building ELEMENTS FILE
// so that a large model can be loaded by the host or timed by hand.

#include <cstdio>
#include <string>

#include "synthetic_building.h"
#include "synthetic_writer.h"

int main(int argc, char** argv) {
  long count = 0;
  std::string path;
  if (!vkhvReadGeneratorArguments(argc, argv, count, path)) return 2;
  const std::string text = vkhvGenerateSyntheticBuilding(static_cast<int>(count));
  if (!vkhvWriteSyntheticModel(path, text)) return 1;
  std::printf("%s: %ld elements, %zu bytes\n", path.c_str(), count, text.size());
  return 0;
}
