#pragma once
// A file driver for the HDF5 library that puts the library's writes straight
// into the writer's temporary file, with no image of the file in memory.
// A write that fails (a full disk) is kept by the file as its reason and
// told to the library as done: the library, told of a failure while it
// closes, leaves the file half closed and crashes as the process ends. The
// writer asks the file for that reason after the library closed and
// discards what was written. The file's layout is the library's, as with
// its own drivers that keep the metadata together. Internal to the library.

#include <hdf5.h>

#include <cstddef>

namespace VkDAI::detail {

class AtomicFile;

// Makes the file access list write into file, which must outlive the HDF5
// file made with the list. False when the library refused.
bool useDirectFile(hid_t fileAccess, AtomicFile& file);

// Space at the end of an HDF5 file made with useDirectFile() for bytes the
// writer lays out itself (heap collections), taken as the library takes
// space: it allocates after it, and the file counts as that long (the
// writer puts the bytes there before the library closes the file, with
// writeInFile() or straight into the AtomicFile from a thread of its own).
// Called between the library's calls. Its address; HADDR_UNDEF when the
// file is not written by the driver.
haddr_t reserveInFile(hid_t h5File, std::size_t size);
// Writes bytes into space reserveInFile() gave; a failed write is kept by
// the file, as the library's are. False when the file is not the driver's.
bool writeInFile(hid_t h5File, haddr_t address, const void* bytes, std::size_t size);

}  // namespace VkDAI::detail
