#pragma once
// The MD5 digests of up to eight short texts at once, one lane of the
// processor's vector unit per text. The run's own GlobalIds hash one short
// text each ("<scope>Generated:<n>"), and a digest made alone keeps the
// processor waiting on one long chain of dependent steps; eight side by side
// take little longer than one. The digests are those of Md5 (RFC 1321).

#include <cstddef>
#include <span>
#include <string_view>

#include "ifc/md5_digest.h"

namespace WQ_IFCEXPORT {

constexpr std::size_t kMd5Lanes = 8;
// The longest text that fits one block with its padding and length.
constexpr std::size_t kMd5ShortText = 55;

// digests[i] = the MD5 of texts[i]. At most kMd5Lanes texts, each at most
// kMd5ShortText bytes, and as many digests as texts; VkError(eInvalidArgument)
// otherwise.
void md5OfShortTexts(std::span<const std::string_view> texts, std::span<Md5Digest> digests);

}  // namespace WQ_IFCEXPORT
