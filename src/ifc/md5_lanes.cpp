#include "ifc/md5_lanes.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "ifc/md5_rounds.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {
namespace {

// Eight 32-bit words side by side, one lane per text. A processor with
// 256-bit vectors takes each step for all eight in one instruction; for one
// without, the compiler splits each into two of 128 bits, the width every
// x86-64 processor has, whose halves interleave. Both forms are made, and
// the one the processor can run is picked when the library is loaded.
using Lanes = std::uint32_t __attribute__((vector_size(32)));
constexpr std::size_t kGroupLanes = 8;
constexpr std::size_t kGroups = kMd5Lanes / kGroupLanes;
#if defined(__x86_64__)
#define MD5_LANES_FOR_EACH_PROCESSOR __attribute__((target_clones("avx2", "default")))
#else
#define MD5_LANES_FOR_EACH_PROCESSOR
#endif

// The words of the blocks as the groups' vectors lie in memory: word w of
// the lane l of group g at [g][w][l]. Filled word by word and read as
// vectors, rather than each vector put together from its lanes.
using LaneWords = std::array<std::array<std::array<std::uint32_t, kGroupLanes>, 16>, kGroups>;
// The states of the groups after the rounds, the same way: [g][word][l].
using LaneStates = std::array<std::array<std::array<std::uint32_t, kGroupLanes>, 4>, kGroups>;

// The one block of each text: the bytes, 0x80, zeros and the length in bits.
// Lanes without a text hash an empty block; their digests are not read.
void readBlockWords(std::span<const std::string_view> texts, LaneWords& words) {
  words = {};
  for (std::size_t lane = 0; lane < texts.size(); ++lane) {
    std::array<unsigned char, md5_rounds::kBlockBytes> block{};
    const std::string_view text = texts[lane];
    std::memcpy(block.data(), text.data(), text.size());
    block[text.size()] = 0x80;
    const std::uint64_t bits = 8 * static_cast<std::uint64_t>(text.size());
    for (int b = 0; b < 8; ++b) block[56 + b] = static_cast<unsigned char>(bits >> (8 * b));
    const md5_rounds::BlockWords<std::uint32_t> blockWords = md5_rounds::blockWords(block.data());
    for (std::size_t w = 0; w < 16; ++w) words[lane / kGroupLanes][w][lane % kGroupLanes] = blockWords[w];
  }
}

}  // namespace

MD5_LANES_FOR_EACH_PROCESSOR
void md5OfShortTexts(std::span<const std::string_view> texts, std::span<Md5Digest> digests) {
  if (texts.size() > kMd5Lanes || digests.size() != texts.size())
    throw VkError(eInvalidArgument, L"more texts than lanes, or digests not one per text");
  for (const std::string_view text : texts) {
    if (text.size() > kMd5ShortText) throw VkError(eInvalidArgument, L"a text too long for one block");
  }
  LaneWords laneWords;
  readBlockWords(texts, laneWords);
  std::array<md5_rounds::BlockWords<Lanes>, kGroups> words;
  static_assert(sizeof words == sizeof laneWords);
  std::memcpy(words.data(), laneWords.data(), sizeof words);
  std::array<md5_rounds::State<Lanes>, kGroups> states;
  states.fill(md5_rounds::startState<Lanes>());
  md5_rounds::compress(states, words);
  LaneStates laneStates;
  static_assert(sizeof laneStates == sizeof states);
  std::memcpy(laneStates.data(), states.data(), sizeof states);
  for (std::size_t lane = 0; lane < texts.size(); ++lane) {
    const auto& state = laneStates[lane / kGroupLanes];
    const std::size_t at = lane % kGroupLanes;
    digests[lane] = md5_rounds::digestOf({state[0][at], state[1][at], state[2][at], state[3][at]});
  }
}

}  // namespace WQ_IFCEXPORT
