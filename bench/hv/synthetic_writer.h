#pragma once
// What the generators of synthetic models share: a text written piece by
// piece with printf formats, and box-shaped extrusion items.

#include <cstdarg>
#include <cstdio>
#include <string>

class VkHvSyntheticWriter {
 public:
  // printf's directives, checked against the arguments by the compiler.
  __attribute__((format(printf, 2, 3))) void add(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    m_text.append(buffer, static_cast<std::size_t>(n));
  }
  std::string& text() { return m_text; }

  // An extrusion item of a box from (x0, y0, z0) by (dx, dy, dz).
  void box(double x0, double y0, double z0, double dx, double dy, double dz) {
    add(R"({"kind": "extrusion", "origin": [%.3f, %.3f, %.3f], )"
        R"("loops": [[[0, 0], [%.3f, 0], [%.3f, %.3f], [0, %.3f], [0, 0]]], "depth": %.3f})",
        x0, y0, z0, dx, dx, dy, dy, dz);
  }

 private:
  std::string m_text;
};

// Writes the text to the file through a temporary one beside it, so that a
// failed write leaves no half file; false (with a message) when it fails.
bool vkhvWriteSyntheticModel(const std::string& path, const std::string& text);

// The command line "ELEMENTS FILE" of a generator: the element count (1 to
// 10,000,000) and the file; false (with a message) for any other.
bool vkhvReadGeneratorArguments(int argc, char** argv, long& elements, std::string& path);
