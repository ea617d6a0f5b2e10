#include "ifc/md5_digest.h"

#include <algorithm>
#include <cstring>

namespace WQ_IFCEXPORT {
namespace {

using Word = std::uint32_t;

}  // namespace

Md5::Md5() : m_state(md5_rounds::kStart) {}

void Md5::addBlock(const unsigned char* block) {
  std::array<md5_rounds::State<Word>, 1> state = {
      md5_rounds::State<Word>{m_state[0], m_state[1], m_state[2], m_state[3]}};
  md5_rounds::compress(state, std::array<md5_rounds::BlockWords<Word>, 1>{md5_rounds::blockWords(block)});
  m_state = {state[0].a, state[0].b, state[0].c, state[0].d};
}

void Md5::update(std::string_view bytes) {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  std::size_t pending = m_length % md5_rounds::kBlockBytes;
  m_length += left;
  if (pending != 0) {
    const std::size_t taken = std::min(left, md5_rounds::kBlockBytes - pending);
    std::memcpy(m_pending.data() + pending, at, taken);
    at += taken;
    left -= taken;
    pending += taken;
    if (pending < md5_rounds::kBlockBytes) return;
    addBlock(m_pending.data());
  }
  for (; left >= md5_rounds::kBlockBytes; left -= md5_rounds::kBlockBytes, at += md5_rounds::kBlockBytes)
    addBlock(at);
  if (left != 0) std::memcpy(m_pending.data(), at, left);
}

// The padding: 0x80, zeros up to 56 bytes into a block, and the length in
// bits as eight little-endian bytes.
Md5Digest Md5::final() {
  const std::uint64_t bits = 8 * m_length;
  std::size_t used = m_length % md5_rounds::kBlockBytes;
  m_pending[used++] = 0x80;
  if (used > md5_rounds::kBlockBytes - 8) {
    std::memset(m_pending.data() + used, 0, md5_rounds::kBlockBytes - used);
    addBlock(m_pending.data());
    used = 0;
  }
  std::memset(m_pending.data() + used, 0, md5_rounds::kBlockBytes - 8 - used);
  for (std::size_t b = 0; b < 8; ++b)
    m_pending[md5_rounds::kBlockBytes - 8 + b] = static_cast<unsigned char>(bits >> (8 * b));
  addBlock(m_pending.data());
  const Md5Digest digest = md5_rounds::digestOf(m_state);
  *this = Md5();
  return digest;
}

Md5Digest Md5::of(std::string_view bytes) {
  Md5 md5;
  md5.update(bytes);
  return md5.final();
}

}  // namespace WQ_IFCEXPORT
