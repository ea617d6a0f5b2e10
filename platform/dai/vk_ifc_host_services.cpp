/*
 * Gives a host file listing by mask, creation of IFC files, library start-up and shut-down, and
 * console output. Start-up and shut-down share one atomic counter, so nested users can each make
 * their own pair of calls and the library counts as initialized until the last pair closes.
 */
#include "dai/vk_ifc_host_services.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dai/vk_dai_value_reader.h"

VK_RX_DEFINE_MEMBERS(VkDAIHostAppServicesBase, VkRxObject)
VK_RX_DEFINE_MEMBERS(VkIfcHostAppServices, VkDAIHostAppServicesBase)

namespace {

std::atomic<int> gInitializeCount{0};

// Glob match with '*' and '?', case folded like the platform's names.
bool matchesMask(std::wstring_view name, std::wstring_view mask) {
  std::size_t n = 0, m = 0, starM = std::wstring_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == L'?' || vkFoldCase(mask[m]) == vkFoldCase(name[n]))) {
      ++n, ++m;
    } else if (m < mask.size() && mask[m] == L'*') {
      starM = m++, starN = n;
    } else if (starM != std::wstring_view::npos) {
      // Mismatch after a star: let the star take one more character and retry. With "a.ifc" and
      // "*.ifc", '.' fails on 'a', so the star takes 'a' and the rest matches.
      m = starM + 1, n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == L'*') ++m;
  return m == mask.size();
}

}  // namespace

void VkDAIHostAppServicesBase::collectFilePathsInDirectory(const VkString& folder, const VkString& mask,
                                                           VkArray<VkString>& paths) const {
  std::error_code ec;
  std::vector<std::filesystem::path> found;
  for (std::filesystem::directory_iterator it(std::filesystem::path(folder.toUtf8()), ec), end;
       !ec && it != end; it.increment(ec)) {
    // Skipping an entry still runs increment, which resets ec, so one unreadable entry does not
    // end the listing.
    if (!it->is_regular_file(ec)) continue;
    const std::wstring name = vkWideFromUtf8(it->path().filename().string());
    if (matchesMask(name, mask.view())) found.push_back(it->path());
  }
  // Directory order is unspecified; only the new paths are sorted, and those already in the array
  // stay in front.
  std::sort(found.begin(), found.end());
  for (const auto& path : found) paths.append(VkString::fromUtf8(path.string()));
}

VkIfcFilePtr VkIfcHostAppServices::createDatabase(int schema) const {
  return VkIfcFile::createObject(VkDAI::Schema::get(static_cast<VkDAI::SchemaId>(schema)));
}

void vkIfcInitialize(bool, bool, int) {
  VkDAI::detail::registerValueConversions();
  ++gInitializeCount;
}

void vkIfcUninitialize() {
  int count = gInitializeCount.load();
  // A failed exchange reloads count, so surplus or concurrent calls cannot take the counter below
  // zero.
  while (count > 0 && !gInitializeCount.compare_exchange_weak(count, count - 1)) {
  }
}

bool vkIfcIsInitialized() {
  return gInitializeCount.load() > 0;
}

void vkdaiPrintConsoleString(const wchar_t* format, ...) {
  std::wstring text;
  va_list args;
  va_start(args, format);
  vkFormatAppendV(text, format ? format : L"", args);
  va_end(args);
  const std::string utf8 = vkUtf8FromWide(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}
