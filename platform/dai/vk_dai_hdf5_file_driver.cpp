#include "dai/vk_dai_hdf5_file_driver.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "dai/vk_dai_atomic_file.h"

namespace VkDAI::detail {

namespace {

// What the access list carries to open(): the file to write into.
struct DriverInfo {
  AtomicFile* file;
};

// The library's view of the file first, as every driver's file starts.
struct DirectFile {
  H5FD_t base;
  AtomicFile* file;
  haddr_t endOfAllocation;
  haddr_t endOfFile;
};

DirectFile& self(H5FD_t* f) {
  return *reinterpret_cast<DirectFile*>(f);
}
const DirectFile& self(const H5FD_t* f) {
  return *reinterpret_cast<const DirectFile*>(f);
}

H5FD_t* openFile(const char*, unsigned, hid_t fileAccess, haddr_t) {
  const auto* info = static_cast<const DriverInfo*>(H5Pget_driver_info(fileAccess));
  if (!info || !info->file) return nullptr;
  auto* f = new DirectFile{};
  f->file = info->file;
  return &f->base;
}

herr_t closeFile(H5FD_t* f) {
  delete &self(f);
  return 0;
}

int compareFiles(const H5FD_t* a, const H5FD_t* b) {
  const AtomicFile* x = self(a).file;
  const AtomicFile* y = self(b).file;
  return x < y ? -1 : x > y ? 1 : 0;
}

// The features of the library's own drivers that write one file: metadata
// and small raw data gathered in blocks, metadata writes collected, raw
// data sieved. The same features give the same layout.
herr_t query(const H5FD_t*, unsigned long* flags) {
  if (flags) {
    *flags = H5FD_FEAT_AGGREGATE_METADATA | H5FD_FEAT_ACCUMULATE_METADATA | H5FD_FEAT_DATA_SIEVE |
             H5FD_FEAT_AGGREGATE_SMALLDATA;
  }
  return 0;
}

haddr_t endOfAllocation(const H5FD_t* f, H5FD_mem_t) {
  return self(f).endOfAllocation;
}

herr_t setEndOfAllocation(H5FD_t* f, H5FD_mem_t, haddr_t address) {
  self(f).endOfAllocation = address;
  return 0;
}

haddr_t endOfFile(const H5FD_t* f, H5FD_mem_t) {
  return self(f).endOfFile;
}

herr_t readAt(H5FD_t* f, H5FD_mem_t, hid_t, haddr_t address, size_t size, void* buffer) {
  return self(f).file->readAt(static_cast<char*>(buffer), size, static_cast<off_t>(address)) ? 0 : -1;
}

bool allZeros(const void* buffer, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  return size == 0 || (bytes[0] == 0 && std::memcmp(bytes, bytes + 1, size - 1) == 0);
}

// Never a failure for the library (see the header): the file keeps it.
// The library fills a table's space with zeros before it writes the rows
// there: where nothing was ever written, the file reads as zeros already,
// and writing them would put those pages on the disk twice.
herr_t writeAt(H5FD_t* f, H5FD_mem_t, hid_t, haddr_t address, size_t size, const void* buffer) {
  DirectFile& d = self(f);
  if (static_cast<off_t>(address) < d.file->placedEnd() || !allZeros(buffer, size))
    d.file->writeAt(static_cast<const char*>(buffer), size, static_cast<off_t>(address));
  d.endOfFile = std::max(d.endOfFile, address + size);
  return 0;
}

herr_t handleOf(H5FD_t* f, hid_t, void** handle) {
  *handle = &self(f);
  return 0;
}

// The file ends where the library's allocation does (zeros left unwritten
// at its end included).
herr_t truncate(H5FD_t* f, hid_t, hbool_t) {
  DirectFile& d = self(f);
  if (d.endOfFile != d.endOfAllocation || d.file->placedEnd() != static_cast<off_t>(d.endOfAllocation)) {
    d.file->resize(static_cast<off_t>(d.endOfAllocation));
    d.endOfFile = d.endOfAllocation;
  }
  return 0;
}

H5FD_class_t driverClass() {
  H5FD_class_t c{};
  c.name = "wq_direct_file";
  c.maxaddr = static_cast<haddr_t>(std::numeric_limits<off_t>::max());
  c.fc_degree = H5F_CLOSE_WEAK;
  c.fapl_size = sizeof(DriverInfo);
  c.open = openFile;
  c.close = closeFile;
  c.cmp = compareFiles;
  c.query = query;
  c.get_eoa = endOfAllocation;
  c.set_eoa = setEndOfAllocation;
  c.get_eof = endOfFile;
  c.read = readAt;
  c.write = writeAt;
  c.truncate = truncate;
  c.get_handle = handleOf;
  const H5FD_mem_t map[H5FD_MEM_NTYPES] = H5FD_FLMAP_DICHOTOMY;
  std::copy(map, map + H5FD_MEM_NTYPES, c.fl_map);
  return c;
}

// The driver is registered with the library once and again after the
// library was shut down and started again (its ids are gone then).
hid_t driver() {
  static const H5FD_class_t kClass = driverClass();
  static hid_t id = -1;
  if (id < 0 || H5Iis_valid(id) <= 0) id = H5FDregister(&kClass);
  return id;
}

}  // namespace

bool useDirectFile(hid_t fileAccess, AtomicFile& file) {
  const hid_t id = driver();
  const DriverInfo info{&file};
  return id >= 0 && H5Pset_driver(fileAccess, id, &info) >= 0;
}

namespace {

DirectFile* directFileOf(hid_t h5File) {
  const hid_t access = H5Fget_access_plist(h5File);
  if (access < 0) return nullptr;
  void* handle = nullptr;
  const bool ours = H5Pget_driver(access) == driver() && H5Fget_vfd_handle(h5File, access, &handle) >= 0;
  H5Pclose(access);
  return ours ? static_cast<DirectFile*>(handle) : nullptr;
}

}  // namespace

haddr_t reserveInFile(hid_t h5File, std::size_t size) {
  DirectFile* d = directFileOf(h5File);
  if (!d) return HADDR_UNDEF;
  const haddr_t address = d->endOfAllocation;
  d->endOfAllocation += size;
  d->endOfFile = std::max(d->endOfFile, d->endOfAllocation);
  return address;
}

bool writeInFile(hid_t h5File, haddr_t address, const void* bytes, std::size_t size) {
  DirectFile* d = directFileOf(h5File);
  return d && writeAt(&d->base, H5FD_MEM_DRAW, H5P_DEFAULT, address, size, bytes) >= 0;
}

}  // namespace VkDAI::detail
