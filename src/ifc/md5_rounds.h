#pragma once
// The compression of MD5 (RFC 1321), written once for the digest of one text
// (Md5) and for several texts side by side (md5_lanes.h). Word is a 32-bit
// word, or a vector of them with one text per lane; a state of several groups
// interleaves their steps, so that the processor has independent chains of
// dependent steps to work on.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace WQ_IFCEXPORT {

using Md5Digest = std::array<std::uint8_t, 16>;

namespace md5_rounds {

constexpr std::size_t kBlockBytes = 64;

template <class Word>
struct State {
  Word a, b, c, d;
};
template <class Word>
using BlockWords = std::array<Word, 16>;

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

// The state every digest starts from, in every lane.
template <class Word>
State<Word> startState() {
  return State<Word>{Word{} + kStart[0], Word{} + kStart[1], Word{} + kStart[2], Word{} + kStart[3]};
}

// The sixteen little-endian words of a block of 64 bytes: on a
// little-endian processor the block as it lies in memory, copied in four
// loads. Put together byte by byte, the compiler made over a hundred
// instructions of it, for each block of every digest.
inline BlockWords<std::uint32_t> blockWords(const unsigned char* block) {
  BlockWords<std::uint32_t> words;
  if constexpr (std::endian::native == std::endian::little) {
    static_assert(sizeof words == kBlockBytes);
    std::memcpy(words.data(), block, sizeof words);
    return words;
  }
  for (std::size_t w = 0; w < 16; ++w) {
    words[w] = static_cast<std::uint32_t>(block[4 * w]) | static_cast<std::uint32_t>(block[4 * w + 1]) << 8 |
               static_cast<std::uint32_t>(block[4 * w + 2]) << 16 |
               static_cast<std::uint32_t>(block[4 * w + 3]) << 24;
  }
  return words;
}

// The digest of a state: its four words, each as four little-endian bytes,
// which on a little-endian processor is the state as it lies in memory.
inline Md5Digest digestOf(const std::array<std::uint32_t, 4>& state) {
  Md5Digest digest;
  if constexpr (std::endian::native == std::endian::little) {
    static_assert(sizeof state == sizeof digest);
    std::memcpy(digest.data(), state.data(), sizeof digest);
    return digest;
  }
  for (std::size_t word = 0; word < 4; ++word) {
    for (std::size_t byte = 0; byte < 4; ++byte)
      digest[4 * word + byte] = static_cast<std::uint8_t>(state[word] >> (8 * byte));
  }
  return digest;
}

// Step I of the 64, on every group: made a template so that its function,
// word and shift are constants and the 64 steps one straight run of code.
template <int I, class Word, std::size_t Groups>
[[gnu::always_inline]] inline void step(std::array<State<Word>, Groups>& states,
                                        const std::array<BlockWords<Word>, Groups>& words) {
  constexpr int kShift = kShifts[4 * (I / 16) + I % 4];
  constexpr int kWord = I < 16 ? I : I < 32 ? (5 * I + 1) % 16 : I < 48 ? (3 * I + 5) % 16 : (7 * I) % 16;
  for (std::size_t g = 0; g < Groups; ++g) {
    State<Word>& s = states[g];
    Word f;
    if constexpr (I < 16) {
      f = (s.b & s.c) | (~s.b & s.d);
    } else if constexpr (I < 32) {
      f = (s.d & s.b) | (~s.d & s.c);
    } else if constexpr (I < 48) {
      f = s.b ^ s.c ^ s.d;
    } else {
      f = s.c ^ (s.b | ~s.d);
    }
    f += s.a + kSines[I] + words[g][kWord];
    s.a = s.d;
    s.d = s.c;
    s.c = s.b;
    s.b += (f << kShift) | (f >> (32 - kShift));
  }
}

template <class Word, std::size_t Groups, int... I>
[[gnu::always_inline]] inline void allSteps(std::array<State<Word>, Groups>& states,
                                            const std::array<BlockWords<Word>, Groups>& words,
                                            std::integer_sequence<int, I...>) {
  (step<I>(states, words), ...);
}

// Adds one block to each group's state. Made in the caller, so that a caller
// built for wider vectors than the rest of the library makes it with them.
template <class Word, std::size_t Groups>
[[gnu::always_inline]] inline void compress(std::array<State<Word>, Groups>& states,
                                            const std::array<BlockWords<Word>, Groups>& words) {
  std::array<State<Word>, Groups> mixed = states;
  allSteps(mixed, words, std::make_integer_sequence<int, 64>{});
  for (std::size_t g = 0; g < Groups; ++g) {
    states[g].a += mixed[g].a;
    states[g].b += mixed[g].b;
    states[g].c += mixed[g].c;
    states[g].d += mixed[g].d;
  }
}

}  // namespace md5_rounds
}  // namespace WQ_IFCEXPORT
