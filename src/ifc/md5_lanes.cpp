#include "ifc/md5_lanes.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {
namespace {

// Four 32-bit words side by side, the vector width every x86-64 processor
// has; the eight lanes are two such groups, whose steps interleave.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
constexpr std::size_t kGroupLanes = 4;
constexpr std::size_t kGroups = kMd5Lanes / kGroupLanes;

// The state of one group, and the sixteen words of its blocks.
struct Quad {
  Lanes a, b, c, d;
};
using BlockWords = std::array<Lanes, 16>;

constexpr std::array<std::uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};
constexpr std::array<std::uint32_t, 4> kStart = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// The one block of each text: the bytes, 0x80, zeros and the length in bits,
// as sixteen little-endian words, word w of the texts of a group side by side.
// Lanes without a text hash an empty block; their digests are not read.
void readBlockWords(std::span<const std::string_view> texts, std::array<BlockWords, kGroups>& words) {
  std::array<std::array<std::uint32_t, 16>, kMd5Lanes> blocks{};
  for (std::size_t lane = 0; lane < texts.size(); ++lane) {
    std::array<unsigned char, 64> block{};
    const std::string_view text = texts[lane];
    std::memcpy(block.data(), text.data(), text.size());
    block[text.size()] = 0x80;
    const std::uint64_t bits = 8 * static_cast<std::uint64_t>(text.size());
    for (int b = 0; b < 8; ++b) block[56 + b] = static_cast<unsigned char>(bits >> (8 * b));
    for (std::size_t w = 0; w < 16; ++w) {
      blocks[lane][w] = static_cast<std::uint32_t>(block[4 * w]) |
                        static_cast<std::uint32_t>(block[4 * w + 1]) << 8 |
                        static_cast<std::uint32_t>(block[4 * w + 2]) << 16 |
                        static_cast<std::uint32_t>(block[4 * w + 3]) << 24;
    }
  }
  for (std::size_t g = 0; g < kGroups; ++g) {
    const std::size_t first = g * kGroupLanes;
    for (std::size_t w = 0; w < 16; ++w) {
      words[g][w] = Lanes{blocks[first][w], blocks[first + 1][w], blocks[first + 2][w], blocks[first + 3][w]};
    }
  }
}

// Step I of the 64, on every group: made a template so that its function,
// word and shift are constants and the 64 steps one straight run of code.
template <int I>
[[gnu::always_inline]] inline void step(std::array<Quad, kGroups>& quads,
                                        const std::array<BlockWords, kGroups>& words) {
  constexpr int kShift = kShifts[4 * (I / 16) + I % 4];
  constexpr int kWord = I < 16 ? I : I < 32 ? (5 * I + 1) % 16 : I < 48 ? (3 * I + 5) % 16 : (7 * I) % 16;
  for (std::size_t g = 0; g < kGroups; ++g) {
    Quad& q = quads[g];
    Lanes f;
    if constexpr (I < 16) {
      f = (q.b & q.c) | (~q.b & q.d);
    } else if constexpr (I < 32) {
      f = (q.d & q.b) | (~q.d & q.c);
    } else if constexpr (I < 48) {
      f = q.b ^ q.c ^ q.d;
    } else {
      f = q.c ^ (q.b | ~q.d);
    }
    f += q.a + kSines[I] + words[g][kWord];
    q.a = q.d;
    q.d = q.c;
    q.c = q.b;
    q.b += (f << kShift) | (f >> (32 - kShift));
  }
}

template <int... I>
void allSteps(std::array<Quad, kGroups>& quads, const std::array<BlockWords, kGroups>& words,
              std::integer_sequence<int, I...>) {
  (step<I>(quads, words), ...);
}

}  // namespace

void md5OfShortTexts(std::span<const std::string_view> texts, std::span<Md5Digest> digests) {
  if (texts.size() > kMd5Lanes || digests.size() != texts.size())
    throw VkError(eInvalidArgument, L"more texts than lanes, or digests not one per text");
  for (const std::string_view text : texts) {
    if (text.size() > kMd5ShortText) throw VkError(eInvalidArgument, L"a text too long for one block");
  }
  std::array<BlockWords, kGroups> words;
  readBlockWords(texts, words);
  const Quad start = {Lanes{} + kStart[0], Lanes{} + kStart[1], Lanes{} + kStart[2], Lanes{} + kStart[3]};
  std::array<Quad, kGroups> quads;
  quads.fill(start);
  allSteps(quads, words, std::make_integer_sequence<int, 64>{});
  for (std::size_t lane = 0; lane < texts.size(); ++lane) {
    const Quad& q = quads[lane / kGroupLanes];
    const std::array<Lanes, 4> state = {q.a + start.a, q.b + start.b, q.c + start.c, q.d + start.d};
    for (std::size_t word = 0; word < 4; ++word) {
      for (std::size_t byte = 0; byte < 4; ++byte) {
        digests[lane][4 * word + byte] =
            static_cast<std::uint8_t>(state[word][lane % kGroupLanes] >> (8 * byte));
      }
    }
  }
}

}  // namespace WQ_IFCEXPORT
