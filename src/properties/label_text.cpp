#include "properties/label_text.h"

namespace WQ_IFCEXPORT {

VkAnsiString narrowLabelText(const VkString& text) {
  const VkAnsiString narrow(text);
  if (narrow.length() <= kMaxLabelLength) return narrow;
  // A UTF-8 continuation byte (10xxxxxx) never starts a character: back off
  // to the start of the character the cut would split.
  std::size_t cut = kMaxLabelLength;
  while (cut > 0 && (static_cast<unsigned char>(narrow.view()[cut]) & 0xC0) == 0x80) --cut;
  return VkAnsiString(narrow.view().substr(0, cut));
}

VkString wideLabelText(const VkString& text) {
  return text.length() <= kMaxLabelLength ? text : text.left(kMaxLabelLength);
}

}  // namespace WQ_IFCEXPORT
