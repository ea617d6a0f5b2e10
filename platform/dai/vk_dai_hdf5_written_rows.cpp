#include "dai/vk_dai_hdf5_written_rows.h"

#include <cstring>
#include <mutex>

namespace VkDAI::detail {

namespace {

constexpr const char* kConversionName = "wq rows as written";
constexpr const char* kRowTag = "wq row as written";

bool isWrittenRowType(hid_t type) {
  char* tag = H5Tget_tag(type);
  const bool ours = tag && std::strcmp(tag, kRowTag) == 0;
  H5free_memory(tag);
  return ours;
}

// The library asks once per pair of types whether the function applies
// (init); the rows are then converted in place, and being the file's bytes
// already, are left as they are.
herr_t copyRows(hid_t source, hid_t target, H5T_cdata_t* data, size_t, size_t, size_t, void*, void*, hid_t) {
  if (data->command != H5T_CONV_INIT) return 0;
  data->need_bkg = H5T_BKG_NO;
  return isWrittenRowType(source) && H5Tget_size(source) == H5Tget_size(target) ? 0 : -1;
}

// The library's conversions are the process's, not a file's: two files
// written at once on two threads share the one registration, which goes
// when the last of them is done (one writer's end must not take it from
// under the other's writes).
struct Registration {
  std::mutex mutex;
  unsigned users = 0;
};

Registration& registration() {
  static Registration shared;
  return shared;
}

bool registerConversion() {
  // The types only name the classes the function is offered.
  const hid_t source = newWrittenRowType(1);
  const hid_t target = H5Tcreate(H5T_COMPOUND, 1);
  const bool registered = source >= 0 && target >= 0 &&
                          H5Tregister(H5T_PERS_SOFT, kConversionName, source, target, copyRows) >= 0;
  if (target >= 0) H5Tclose(target);
  if (source >= 0) H5Tclose(source);
  return registered;
}

}  // namespace

WrittenRows::WrittenRows() {
  Registration& shared = registration();
  const std::lock_guard lock(shared.mutex);
  m_registered = shared.users > 0 || registerConversion();
  if (m_registered) ++shared.users;
}

WrittenRows::~WrittenRows() {
  if (!m_registered) return;
  Registration& shared = registration();
  const std::lock_guard lock(shared.mutex);
  if (--shared.users == 0) H5Tunregister(H5T_PERS_SOFT, kConversionName, -1, -1, copyRows);
}

hid_t newWrittenRowType(std::size_t rowSize) {
  const hid_t type = H5Tcreate(H5T_OPAQUE, rowSize);
  if (type >= 0 && H5Tset_tag(type, kRowTag) < 0) {
    H5Tclose(type);
    return -1;
  }
  return type;
}

}  // namespace VkDAI::detail
