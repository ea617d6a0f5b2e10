/*
 * Turns an author's text into name parts in two passes: nameWords cuts it into words and orders
 * them, then parsePersonName takes titles and names off both ends of that list and leaves the
 * middle names. The words are views into the author's string, so they hold only while it lives.
 */
#include "structure/person_name.h"

#include <string_view>
#include <vector>

namespace WQ_IFCEXPORT {

namespace {

constexpr int kMaxCutWords = 100;

// The words in name order: those after the first comma before the others.
std::vector<std::wstring_view> nameWords(std::wstring_view rest) {
  std::vector<std::wstring_view> words;
  std::size_t position = 0;
  bool commaMet = false;
  int cut = 0;
  for (;;) {
    const std::size_t start = rest.find_first_not_of(L' ');
    if (start == std::wstring_view::npos) break;
    rest.remove_prefix(start);
    const std::size_t end = commaMet ? rest.find(L' ') : rest.find_first_of(L", ");
    if (end == std::wstring_view::npos) {
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(position), rest);
      break;
    }
    // A comma before any word (", John") cuts nothing.
    if (end > 0) {
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(position++), rest.substr(0, end));
      ++cut;
    }
    if (!commaMet && rest[end] == L',') {
      commaMet = true;
      // Later words now go in before the earlier ones: "Smith, John Paul" gives John, Paul, Smith.
      position = 0;
    }
    rest.remove_prefix(end + 1);
    if (cut == kMaxCutWords) break;
  }
  return words;
}

bool isTitle(std::wstring_view word) {
  return !word.empty() && word.back() == L'.';
}

}  // namespace

PersonName parsePersonName(const VkString& author) {
  PersonName name;
  const std::vector<std::wstring_view> words = nameWords(author.view());
  std::size_t first = 0, last = words.size();
  while (first < last && isTitle(words[first])) name.prefixTitles.append(VkString(words[first++]));
  if (first < last) name.givenName = VkString(words[first++]);
  // The scan stops at the first word from the end without a final dot, so in "John Q. Smith" the
  // Q. stays a middle name.
  std::size_t suffixStart = last;
  while (suffixStart > first && isTitle(words[suffixStart - 1])) --suffixStart;
  for (std::size_t i = suffixStart; i < last; ++i) name.suffixTitles.append(VkString(words[i]));
  last = suffixStart;
  // A single plain word has already become the given name, which leaves the family name empty.
  if (last > first) name.familyName = VkString(words[--last]);
  for (std::size_t i = first; i < last; ++i) name.middleNames.append(VkString(words[i]));
  return name;
}

}  // namespace WQ_IFCEXPORT
