#include "ifc/md5_digest.h"

#include <openssl/evp.h>

#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {
namespace {

EVP_MD_CTX* context(void* p) {
  return static_cast<EVP_MD_CTX*>(p);
}

void check(int ok) {
  if (ok != 1) throw VkError(eInvalidInput, L"the MD5 digest could not be computed");
}

}  // namespace

Md5::Md5() : m_context(EVP_MD_CTX_new()) {
  if (!m_context) throw VkError(eOutOfMemory);
  check(EVP_DigestInit_ex(context(m_context), EVP_md5(), nullptr));
}

Md5::~Md5() {
  EVP_MD_CTX_free(context(m_context));
}

void Md5::update(std::string_view bytes) {
  if (!bytes.empty()) check(EVP_DigestUpdate(context(m_context), bytes.data(), bytes.size()));
}

Md5Digest Md5::final() {
  Md5Digest digest{};
  unsigned int length = 0;
  check(EVP_DigestFinal_ex(context(m_context), digest.data(), &length));
  check(length == digest.size() ? 1 : 0);
  check(EVP_DigestInit_ex(context(m_context), EVP_md5(), nullptr));
  return digest;
}

Md5Digest Md5::of(std::string_view bytes) {
  Md5 md5;
  md5.update(bytes);
  return md5.final();
}

}  // namespace WQ_IFCEXPORT
