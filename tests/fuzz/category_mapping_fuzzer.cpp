// Feeds arbitrary bytes to the category mapping file reader. Whatever the
// bytes, the reader must end, hand out only lines within the length limit
// with their line numbers rising, and say why it stopped.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "selection/category_mapping_file.h"

using WQ_IFCEXPORT::CategoryMappingFileReader;
using WQ_IFCEXPORT::CategoryMappingLine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CategoryMappingFileReader reader(in);
  CategoryMappingLine line;
  unsigned lastLine = 0;
  while (reader.next(line)) {
    if (line.lineNumber <= lastLine || line.category.isEmpty() || line.ifcClass.isEmpty()) std::abort();
    if (line.category.length() + line.subCategory.length() > CategoryMappingFileReader::kMaxLineUnits)
      std::abort();
    lastLine = line.lineNumber;
  }
  if (reader.end() == CategoryMappingFileReader::End::kNotYet) std::abort();
  // A cut line is never handed out; the text before a surrogate may be.
  if (reader.end() == CategoryMappingFileReader::End::kLineTooLong && reader.endLineNumber() <= lastLine)
    std::abort();
  if (reader.end() == CategoryMappingFileReader::End::kDecodingError && reader.endLineNumber() < lastLine)
    std::abort();
  return 0;
}
