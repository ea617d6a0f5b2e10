// Writes a synthetic building of a given size to a model file:
//   vkhv_generate_building ELEMENTS FILE
// so that a large model can be loaded by the host or timed by hand.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "synthetic_building.h"
#include "synthetic_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ELEMENTS FILE\n", argv[0]);
    return 2;
  }
  char* end = nullptr;
  const long count = std::strtol(argv[1], &end, 10);
  if (*end != '\0' || count <= 0 || count > 10000000) {
    std::fprintf(stderr, "ELEMENTS must be a number from 1 to 10000000, not \"%s\"\n", argv[1]);
    return 2;
  }
  const std::string text = vkhvGenerateSyntheticBuilding(static_cast<int>(count));
  const std::string path = argv[2];
  if (!vkhvWriteSyntheticModel(path, text)) return 1;
  std::printf("%s: %ld elements, %zu bytes\n", path.c_str(), count, text.size());
  return 0;
}
