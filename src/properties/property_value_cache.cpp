/*
 * Builds and compares the keys under which text properties are shared, and rounds numbers to the
 * grids that let measures be shared. A lookup makes a TextValueKeyView over the caller's strings,
 * hashing them once; the table uses that hash as it stands, and an entry added keeps it. The
 * snapping functions stand apart from the table: each returns the grid value to use as key and
 * written value, or nothing when the number is off its grid.
 */
#include "properties/property_value_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "geometry/export_length.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/unit_registry.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// An absolute tolerance, applied to whatever is compared: where a value is doubled first, the
// value itself may be off by only half of this.
constexpr double kTolerance = 1e-10;

// False when either side is NaN, so a NaN snaps to nothing in each rule below.
bool near(double a, double b) {
  return std::fabs(a - b) <= kTolerance;
}

// Depends on the order of the parts, since the running hash is shifted into itself: a name and a
// text swapped give different hashes.
void combine(std::size_t& hash, std::size_t part) {
  hash ^= part + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

// A text of a key hashed sixteen bytes a step, in two lanes: a key is made
// for every text property of every element, its name and text are most of
// its cost, and the library's hash takes eight bytes a step, each step
// twice as long. Only the table sees the hash: any that spreads the texts
// serves. Each step is a bijection of its lane (an odd multiplier), the
// end folds the high bits down into those the table's buckets use.
std::size_t textHash(std::wstring_view text) {
  constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ULL;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size() * sizeof(wchar_t);
  // Copied by memcpy because the text need not be aligned for eight-byte reads; bytes beyond count
  // stay zero.
  const auto word = [&](std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes + at, count);
    return value;
  };
  // Both lanes start from the size, so a tail padded with zeros differs from a longer text that
  // really ends in zeros.
  std::uint64_t first = size;
  std::uint64_t second = ~static_cast<std::uint64_t>(size);
  std::size_t at = 0;
  for (; at + 16 <= size; at += 16) {
    first = (first ^ word(at, 8)) * kMultiplier;
    second = (second ^ word(at + 8, 8)) * kMultiplier;
  }
  // At most 15 bytes remain: of 28 bytes the loop takes 16, then the first lane takes 8 and the
  // second 4.
  const std::size_t rest = size - at;
  first = (first ^ word(at, std::min<std::size_t>(rest, 8))) * kMultiplier;
  if (rest > 8) second = (second ^ word(at + 8, rest - 8)) * kMultiplier;
  // The second lane is rotated before the two are joined, so that equal lanes do not cancel to
  // zero.
  std::uint64_t hash = first ^ (second >> 31 | second << 33);
  hash ^= hash >> 32;
  hash *= kMultiplier;
  hash ^= hash >> 29;
  return static_cast<std::size_t>(hash);
}

}  // namespace

// Borrows the parameter and both texts, so the view must not outlive them.
TextValueKeyView::TextValueKeyView(const VkHvObjectId& parameter, std::wstring_view name,
                                   std::wstring_view text, PropertyKind kind)
    : parameter(parameter), name(name), text(text), kind(kind), hash(std::hash<VkHvObjectId>()(parameter)) {
  combine(hash, textHash(name));
  combine(hash, textHash(text));
  combine(hash, kind);
}

TextValueKeyView::TextValueKeyView(const TextValueKey& key)
    : parameter(key.parameter),
      name(key.name.view()),
      text(key.text.view()),
      kind(key.kind),
      hash(key.hash) {}

bool TextValueKeyEqual::operator()(const TextValueKeyView& a, const TextValueKeyView& b) const noexcept {
  // The hash rejects most mismatches cheaply; the full comparison must stay, as different keys can
  // share a hash.
  return a.hash == b.hash && a.parameter == b.parameter && a.kind == b.kind && a.name == b.name &&
         a.text == b.text;
}

bool TextValueKeyEqual::operator()(const TextValueKey& a, const TextValueKey& b) const noexcept {
  return (*this)(TextValueKeyView(a), TextValueKeyView(b));
}

bool TextValueKeyEqual::operator()(const TextValueKeyView& a, const TextValueKey& b) const noexcept {
  return (*this)(a, TextValueKeyView(b));
}

bool TextValueKeyEqual::operator()(const TextValueKey& a, const TextValueKeyView& b) const noexcept {
  return (*this)(TextValueKeyView(a), b);
}

VkDAIObjectId TextValueMaps::find(const VkHvObjectId& parameter, const VkString& name, const VkString& text,
                                  PropertyKind kind) const {
  if (parameter.isNull() && name.isEmpty()) return VkDAIObjectId();
  const auto found = m_texts.find(TextValueKeyView(parameter, name.view(), text.view(), kind));
  return found == m_texts.end() ? VkDAIObjectId() : found->second;
}

void TextValueMaps::add(const VkHvObjectId& parameter, const VkString& name, const VkString& text,
                        PropertyKind kind, const VkDAIObjectId& property) {
  if (parameter.isNull() && name.isEmpty()) return;
  m_texts.try_emplace(TextValueKey(TextValueKeyView(parameter, name.view(), text.view(), kind)), property);
}

// Destroys the per-type maps too, so references obtained earlier from measureValues or textValues
// must be fetched again.
void PropertyValueCache::clear() noexcept {
  m_measures.clear();
  m_texts.clear();
  m_booleans.clear();
  m_logicals.clear();
  m_integers.clear();
}

std::optional<double> snapToHalfUpToTen(double value) {
  if (near(value, 0.0)) return 0.0;
  // The added tolerance lets a value just under a grid point reach it: 2.49999999999 doubles to
  // 4.99999999998, floors to 5 and gives 2.5. Negative values and 10.5 (k = 21) fall outside the
  // range.
  const double k = std::floor(2.0 * value + kTolerance);
  if (k >= 1.0 && k <= 20.0 && near(2.0 * value, k)) return k * 0.5;
  return std::nullopt;
}

std::optional<double> snapToMultiple(double value, double step) {
  // Rounds to the nearest multiple, then checks the distance: with step 15, 32 goes to 30 and is
  // refused. A zero step ends in NaN, hence nothing.
  const double snapped = std::floor(value / step + 0.5) * step;
  if (near(snapped, value)) return snapped;
  return std::nullopt;
}

std::optional<double> snapToFiveUpTo300(double value) {
  if (value < -kTolerance || value > 300.0 + kTolerance) return std::nullopt;
  if (!near(std::fmod(value, 5.0), 0.0)) return std::nullopt;
  return std::trunc(value + 0.5);
}

std::optional<double> snapToHalf(double value) {
  if (!near(2.0 * value, std::round(2.0 * value))) return std::nullopt;
  return std::round(2.0 * value) * 0.5;
}

std::optional<double> snapToTwentiethUpToSix(double value) {
  if (value < -kTolerance || value > 6.0 + kTolerance) return std::nullopt;
  if (!near(20.0 * value, std::round(20.0 * value))) return std::nullopt;
  // Divided by 20 rather than multiplied by 0.05, which binary cannot hold exactly: 7 / 20 gives
  // the double written 0.35, 7 * 0.05 a neighbour of it, and map keys compare exactly.
  return std::round(20.0 * value) / 20.0;
}

// Zero is judged on the export value, the other grids on the internal one. The magnitude is
// snapped and the sign put back before conversion: -150 gives k = 3, then -150 internal units
// converted.
std::optional<double> snapLength(double internalValue, double exportValue) {
  if (near(exportValue, 0.0)) return 0.0;
  const double magnitude = std::fabs(internalValue);
  const double sign = internalValue < 0.0 ? -1.0 : 1.0;
  if (magnitude <= 10.0 + kTolerance) {
    const double k = std::floor(2.0 * magnitude + kTolerance);
    if (!near(2.0 * magnitude, k)) return std::nullopt;
    return getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, sign * k * 0.5);
  }
  // Reached only above 10 internal units, so 10.5 gives 0.21 steps and snaps to nothing although
  // it is a multiple of a half.
  if (magnitude <= 10000.0 + kTolerance) {
    const double k = std::floor(magnitude / 50.0 + kTolerance);
    if (!near(magnitude / 50.0, k)) return std::nullopt;
    return toExportLength(sign * k * 50.0);
  }
  return std::nullopt;
}

}  // namespace WQ_IFCEXPORT
