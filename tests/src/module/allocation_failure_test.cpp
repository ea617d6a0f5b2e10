// An allocation that fails anywhere in an export ends the export with a
// failure and leaves the file written before untouched. The test binary
// replaces the global operator new so that one chosen allocation of the run
// throws std::bad_alloc, as it does when memory runs out.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_model_reader.h"
#include "ifctools/vk_ifc_definition_files.h"
#include "kernel/vk_rx_object_impl.h"
#include "kernel/vk_stream_buf.h"
#include "message_capture.h"
#include "module/vk_ifc_export_impl.h"

namespace {

// Allocations counted while armed; the one numbered failAt throws. Atomic:
// worker threads allocate too.
std::atomic<long> g_counted{-1};  // -1: not counting
std::atomic<long> g_failAt{-1};

void* allocate(std::size_t size) {
  if (g_counted.load(std::memory_order_relaxed) >= 0 &&
      g_counted.fetch_add(1, std::memory_order_relaxed) == g_failAt.load(std::memory_order_relaxed))
    throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
// The library's temporary buffers ask without exceptions: counted too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace WQ_IFCEXPORT;
namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts the allocations of one call, or makes the one numbered failAt throw.
template <class Call>
long countedRun(long failAt, Call call) {
  g_failAt = failAt;
  g_counted = 0;
  call();
  return g_counted.exchange(-1);
}

// The definition files are parsed on worker threads: an allocation failing
// there reaches the reading thread as it would have with one thread, instead
// of ending the process.
TEST(AllocationFailure, InADefinitionFilesParseReachesTheReader) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(VK_SOURCE_DIR "/Ifc/Data/QUBRAX/PSDQTO/IFC4/psd"))
    paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  paths.resize(std::min<std::size_t>(paths.size(), 24));
  std::size_t consumed = 0;
  const auto parseAll = [&] {
    consumed = 0;
    vkifcParseDefinitionFiles(paths, std::size_t{1} << 20,
                              [&](std::size_t, const VkIfcParsedDefinitionFile&) { ++consumed; });
  };
  const long total = countedRun(-1, parseAll);
  ASSERT_EQ(consumed, paths.size());
  long thrown = 0;
  for (long failAt = 0; failAt < total; ++failAt) {
    countedRun(failAt, [&] {
      try {
        parseAll();
      } catch (const std::bad_alloc&) {
        ++thrown;
      }
    });
  }
  EXPECT_GT(thrown, total / 2) << "of " << total << " allocations";
}

TEST(AllocationFailure, EndsTheExportWithAFailureAndKeepsThePreviousFile) {
  const fs::path folder = fs::temp_directory_path() / ("wq-allocation-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path target = folder / "house.ifc";
  const std::string previous = "the file of an earlier export\n";

  const VkSmartPtr<VkHvDatabase> house =
      vkhvReadModelFile(VkString::fromUtf8(VK_SOURCE_DIR "/samples/house.json"));
  ASSERT_FALSE(house.isNull());
  const auto exportHouse = [&] {
    const VkSmartPtr<VkIfcExportImpl> exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
    exporter->options().m_Database = house;
    exporter->options().m_FileVersion = 9;
    exporter->options().m_IfcFilePath = VkString::fromUtf8(target.string());
    return exporter->exportAndWriteFile(false);
  };
  // The run's allocations, counted on an export to a stream (no file written).
  long total = 0;
  {
    const MessageCapture capture;
    total = countedRun(-1, [&] {
      const VkSmartPtr<VkIfcExportImpl> exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
      exporter->options().m_Database = house;
      exporter->options().m_FileVersion = 9;
      ASSERT_EQ(exporter->exportToStream(VkMemoryStreamBuf::createObject(), false), VkIfcExport::kSuccess);
    });
  }
  ASSERT_GT(total, 1000);

  // Failures spread over the run: most fall inside the export of an element.
  constexpr int kPoints = 12;
  for (int i = 1; i < kPoints; ++i) {
    const long failAt = total * i / kPoints;
    std::ofstream(target, std::ios::binary) << previous;
    std::uint32_t result = VkIfcExport::kSuccess;
    const MessageCapture capture;
    countedRun(failAt, [&] { result = exportHouse(); });
    const std::string printed = VkString(MessageCapture::text()).toUtf8();
    EXPECT_EQ(result, VkIfcExport::kFail) << "allocation " << failAt << " of " << total;
    EXPECT_EQ(slurp(target), previous) << "allocation " << failAt;
    EXPECT_NE(printed.find("out of memory"), std::string::npos) << "allocation " << failAt << ":\n"
                                                                << printed;
    EXPECT_EQ(printed.find("Unknown Error."), std::string::npos) << "allocation " << failAt;
  }
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"house.ifc"}) << "no temporary file stays behind";
  fs::remove_all(folder);
}

}  // namespace
