#include "ifc/md5_lanes.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "ifc/md5_rounds.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {
namespace {

// Four 32-bit words side by side, the vector width every x86-64 processor
// has; the eight lanes are two such groups, whose steps interleave.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
constexpr std::size_t kGroupLanes = 4;
constexpr std::size_t kGroups = kMd5Lanes / kGroupLanes;

using LaneWords = std::array<md5_rounds::BlockWords<Lanes>, kGroups>;

// The one block of each text: the bytes, 0x80, zeros and the length in bits,
// word w of the texts of a group side by side. Lanes without a text hash an
// empty block; their digests are not read.
void readBlockWords(std::span<const std::string_view> texts, LaneWords& words) {
  std::array<md5_rounds::BlockWords<std::uint32_t>, kMd5Lanes> blocks{};
  for (std::size_t lane = 0; lane < texts.size(); ++lane) {
    std::array<unsigned char, md5_rounds::kBlockBytes> block{};
    const std::string_view text = texts[lane];
    std::memcpy(block.data(), text.data(), text.size());
    block[text.size()] = 0x80;
    const std::uint64_t bits = 8 * static_cast<std::uint64_t>(text.size());
    for (int b = 0; b < 8; ++b) block[56 + b] = static_cast<unsigned char>(bits >> (8 * b));
    blocks[lane] = md5_rounds::blockWords(block.data());
  }
  for (std::size_t g = 0; g < kGroups; ++g) {
    const std::size_t first = g * kGroupLanes;
    for (std::size_t w = 0; w < 16; ++w) {
      words[g][w] = Lanes{blocks[first][w], blocks[first + 1][w], blocks[first + 2][w], blocks[first + 3][w]};
    }
  }
}

}  // namespace

void md5OfShortTexts(std::span<const std::string_view> texts, std::span<Md5Digest> digests) {
  if (texts.size() > kMd5Lanes || digests.size() != texts.size())
    throw VkError(eInvalidArgument, L"more texts than lanes, or digests not one per text");
  for (const std::string_view text : texts) {
    if (text.size() > kMd5ShortText) throw VkError(eInvalidArgument, L"a text too long for one block");
  }
  LaneWords words;
  readBlockWords(texts, words);
  std::array<md5_rounds::State<Lanes>, kGroups> states;
  states.fill(md5_rounds::startState<Lanes>());
  md5_rounds::compress(states, words);
  for (std::size_t lane = 0; lane < texts.size(); ++lane) {
    const md5_rounds::State<Lanes>& s = states[lane / kGroupLanes];
    const std::size_t at = lane % kGroupLanes;
    digests[lane] = md5_rounds::digestOf({s.a[at], s.b[at], s.c[at], s.d[at]});
  }
}

}  // namespace WQ_IFCEXPORT
