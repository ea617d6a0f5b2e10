#pragma once
// The MD5 message digest (RFC 1321), for the name-based GlobalIds: the same
// bytes give the same 16 bytes on every run and machine. Not for security:
// MD5 serves here only as a stable hash. The digest is made here rather
// than by a library: the texts hashed are short, one or two blocks, and a
// library's digest contexts and their set-up cost several times the rounds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ifc/md5_rounds.h"

namespace WQ_IFCEXPORT {

class Md5 {
 public:
  Md5();

  // Adds the bytes; an empty buffer adds nothing.
  void update(std::string_view bytes);
  // The digest of everything added; the state starts afresh afterwards.
  Md5Digest final();

  static Md5Digest of(std::string_view bytes);

 private:
  void addBlock(const unsigned char* block);
  // Adds the rest of the bytes (less than a block) with the padding that
  // ends a digest of length bytes in all.
  void addLastBlocks(const unsigned char* rest, std::size_t restLength, std::uint64_t length);

  std::array<std::uint32_t, 4> m_state;
  std::array<unsigned char, md5_rounds::kBlockBytes> m_pending;  // the start of a block not full yet
  std::uint64_t m_length = 0;                                    // the bytes added since the start
};

}  // namespace WQ_IFCEXPORT
