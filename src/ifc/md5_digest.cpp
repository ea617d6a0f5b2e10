#include "ifc/md5_digest.h"

#include <openssl/evp.h>

#include <memory>

#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {
namespace {

EVP_MD_CTX* context(void* p) {
  return static_cast<EVP_MD_CTX*>(p);
}

void check(int ok) {
  if (ok != 1) throw VkError(eInvalidInput, L"the MD5 digest could not be computed");
}

// The algorithm, looked up once per process: naming it per digest
// (EVP_md5()) makes libcrypto look it up again in every digest, which costs
// more than hashing the short texts of the name-based GlobalIds.
const EVP_MD* md5Algorithm() {
  static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> algorithm(
      EVP_MD_fetch(nullptr, "MD5", nullptr), &EVP_MD_free);
  if (!algorithm) throw VkError(eInvalidInput, L"the MD5 digest could not be computed");
  return algorithm.get();
}

}  // namespace

Md5::Md5() : m_context(EVP_MD_CTX_new()) {
  if (!m_context) throw VkError(eOutOfMemory);
  check(EVP_DigestInit_ex(context(m_context), md5Algorithm(), nullptr));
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
  check(EVP_DigestInit_ex(context(m_context), md5Algorithm(), nullptr));
  return digest;
}

Md5Digest Md5::of(std::string_view bytes) {
  Md5Digest digest{};
  unsigned int length = 0;
  check(EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, md5Algorithm(), nullptr));
  check(length == digest.size() ? 1 : 0);
  return digest;
}

}  // namespace WQ_IFCEXPORT
