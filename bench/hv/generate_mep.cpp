// Writes a synthetic MEP model to a model file:
//   vkhv_generate_mep PIECES SYSTEMS FILE
// (PIECES duct segments and fittings over SYSTEMS duct systems), so that the
// MEP export can be timed on models of growing size.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "synthetic_mep.h"
#include "synthetic_writer.h"

namespace {
bool readCount(const char* text, const char* what, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  if (*end == '\0' && value > 0 && value <= 10000000) return true;
  std::fprintf(stderr, "%s must be a number from 1 to 10000000, not \"%s\"\n", what, text);
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PIECES SYSTEMS FILE\n", argv[0]);
    return 2;
  }
  long pieces = 0, systems = 0;
  if (!readCount(argv[1], "PIECES", pieces) || !readCount(argv[2], "SYSTEMS", systems)) return 2;
  const std::string text = vkhvGenerateSyntheticMep(static_cast<int>(pieces), static_cast<int>(systems));
  if (!vkhvWriteSyntheticModel(argv[3], text)) return 1;
  std::printf("%s: %ld pieces in %ld systems, %zu bytes\n", argv[3], pieces, systems, text.size());
  return 0;
}
