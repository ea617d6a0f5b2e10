// Writes a synthetic building of every element kind of a given size:
//   generate_every_kind_building ELEMENTS FILE

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "every_kind_building.h"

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
  const std::string path = argv[2];
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << generateEveryKindBuilding(static_cast<int>(count));
    if (!out.flush()) {
      std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
      std::remove(temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::remove(temporary.c_str());
    return 1;
  }
  std::printf("%s: about %ld elements\n", path.c_str(), count);
  return 0;
}
