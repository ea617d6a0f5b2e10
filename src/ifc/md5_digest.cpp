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
// bits as eight little-endian bytes; one block or, when the rest leaves no
// room for the length, two.
void Md5::addLastBlocks(const unsigned char* rest, std::size_t restLength, std::uint64_t length) {
  std::array<unsigned char, 2 * md5_rounds::kBlockBytes> last{};
  if (restLength != 0) std::memcpy(last.data(), rest, restLength);  // rest may be null when empty
  last[restLength] = 0x80;
  const std::size_t blocks = restLength + 1 > md5_rounds::kBlockBytes - 8 ? 2 : 1;
  unsigned char* const lengthAt = last.data() + blocks * md5_rounds::kBlockBytes - 8;
  const std::uint64_t bits = 8 * length;
  for (std::size_t b = 0; b < 8; ++b) lengthAt[b] = static_cast<unsigned char>(bits >> (8 * b));
  for (std::size_t block = 0; block < blocks; ++block)
    addBlock(last.data() + block * md5_rounds::kBlockBytes);
}

Md5Digest Md5::final() {
  addLastBlocks(m_pending.data(), m_length % md5_rounds::kBlockBytes, m_length);
  const Md5Digest digest = md5_rounds::digestOf(m_state);
  *this = Md5();
  return digest;
}

// All the bytes at once: the rest after the whole blocks goes straight into
// the last blocks, and nothing is kept for bytes to come (no block of
// pending bytes, no fresh state afterwards). Every name-based GlobalId is
// one such digest, of a text of one or two blocks.
Md5Digest Md5::of(std::string_view bytes) {
  Md5 md5;
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t whole = bytes.size() - bytes.size() % md5_rounds::kBlockBytes;
  for (std::size_t done = 0; done < whole; done += md5_rounds::kBlockBytes) md5.addBlock(at + done);
  md5.addLastBlocks(at + whole, bytes.size() - whole, bytes.size());
  return md5_rounds::digestOf(md5.m_state);
}

}  // namespace WQ_IFCEXPORT
