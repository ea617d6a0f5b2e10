#pragma once
// The MD5 message digest (RFC 1321) through OpenSSL's libcrypto, for the
// name-based GlobalIds: the same bytes give the same 16 bytes on every run
// and machine. Not for security: MD5 serves here only as a stable hash.

#include <array>
#include <cstdint>
#include <string_view>

namespace WQ_IFCEXPORT {

using Md5Digest = std::array<std::uint8_t, 16>;

class Md5 {
 public:
  // A fresh digest state; throws VkError(eOutOfMemory) when libcrypto cannot make one.
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  // Adds the bytes; an empty buffer adds nothing.
  void update(std::string_view bytes);
  // The digest of everything added; the state starts afresh afterwards.
  Md5Digest final();

  static Md5Digest of(std::string_view bytes);

 private:
  void* m_context;  // EVP_MD_CTX, kept out of the header
};

}  // namespace WQ_IFCEXPORT
