#include "dai/vk_dai_hdf5_written_rows.h"

#include <cstring>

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

}  // namespace

WrittenRows::WrittenRows() {
  // The types only name the classes the function is offered.
  const hid_t source = newWrittenRowType(1);
  const hid_t target = H5Tcreate(H5T_COMPOUND, 1);
  m_registered = source >= 0 && target >= 0 &&
                 H5Tregister(H5T_PERS_SOFT, kConversionName, source, target, copyRows) >= 0;
  if (target >= 0) H5Tclose(target);
  if (source >= 0) H5Tclose(source);
}

WrittenRows::~WrittenRows() {
  if (m_registered) H5Tunregister(H5T_PERS_SOFT, kConversionName, -1, -1, copyRows);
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
