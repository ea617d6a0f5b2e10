/*
 * Puts a generated model on disk by way of a temporary file and a rename, and checks a generator's
 * command line.
 */
#include "synthetic_writer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

bool vkhvWriteSyntheticModel(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << text;
    // Flushing before the rename brings out write errors still held in the buffer, and a failed
    // open shows here as well.
    if (!out.flush()) {
      std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool vkhvReadGeneratorArguments(int argc, char** argv, long& elements, std::string& path) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ELEMENTS FILE\n", argv[0]);
    return false;
  }
  char* end = nullptr;
  elements = std::strtol(argv[1], &end, 10);
  // Trailing characters fail the first test; an empty argument parses as 0 and an overflowing one
  // as the largest long, so the range refuses both.
  if (*end != '\0' || elements <= 0 || elements > 10000000) {
    std::fprintf(stderr, "ELEMENTS must be a number from 1 to 10000000, not \"%s\"\n", argv[1]);
    return false;
  }
  path = argv[2];
  return true;
}
