// Feeds arbitrary bytes to the model file reader. Whatever the bytes, the
// reader must end with a database or refuse the text with a VkError whose
// message starts with the source's name, in bounded time and memory; a
// database it makes must be summarised (every element's geometry built and
// placed, symbols through their instances) without a crash, refusing only
// with VkError.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hv/vk_hv_model_reader.h"
#include "hv/vk_hv_model_summary.h"
#include "kernel/vk_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  VkHvDatabasePtr db;
  try {
    db = vkhvReadModelText(text, L"fuzz.json");
  } catch (const VkError& e) {
    if (!e.description().toUtf8().starts_with("fuzz.json: ")) std::abort();
    return 0;
  }
  if (!db) std::abort();
  try {
    vkhvSummarizeModel(*db);
  } catch (const VkError&) {
    // A shape the geometry cannot build is refused as such.
  }
  return 0;
}
