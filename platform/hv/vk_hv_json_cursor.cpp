#include "hv/vk_hv_json_cursor.h"

#include <cmath>

#include "kernel/vk_error.h"

namespace {
const char* kindName(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a text";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a number";
    default:
      return "a value of another kind";
  }
}
}  // namespace

namespace {
// Builds the document and keeps the path of the value being read, so that a
// failure of the parser can say where it happened.
class PathTrackingSax : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

 public:
  explicit PathTrackingSax(nlohmann::json& root) : Base(root, true) {}

  bool null() { return value(Base::null()); }
  bool boolean(bool v) { return value(Base::boolean(v)); }
  bool number_integer(nlohmann::json::number_integer_t v) { return value(Base::number_integer(v)); }
  bool number_unsigned(nlohmann::json::number_unsigned_t v) { return value(Base::number_unsigned(v)); }
  bool number_float(nlohmann::json::number_float_t v, const std::string& s) {
    return value(Base::number_float(v, s));
  }
  bool string(std::string& v) { return value(Base::string(v)); }
  bool binary(nlohmann::json::binary_t& v) { return value(Base::binary(v)); }
  bool start_object(std::size_t n) {
    m_frames.push_back({false, 0, std::string()});
    return Base::start_object(n);
  }
  bool key(std::string& k) {
    m_frames.back().key = k;
    return Base::key(k);
  }
  bool end_object() {
    m_frames.pop_back();
    return value(Base::end_object());
  }
  bool start_array(std::size_t n) {
    m_frames.push_back({true, 0, std::string()});
    return Base::start_array(n);
  }
  bool end_array() {
    m_frames.pop_back();
    return value(Base::end_array());
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    const std::string where = path();
    std::string reason = e.id == 406 ? "a number that is not finite (" + token + ")"
                                     : "not a JSON text (byte " + std::to_string(position) + "): " + e.what();
    throw VkError(eInvalidInput, VkString::fromUtf8(where.empty() ? reason : where + ": " + reason));
  }

 private:
  struct Frame {
    bool isArray;
    std::size_t count;
    std::string key;
  };
  // A value has ended: the next one of an array has the next index.
  bool value(bool result) {
    if (!m_frames.empty() && m_frames.back().isArray) ++m_frames.back().count;
    return result;
  }
  std::string path() const {
    std::string out;
    for (const Frame& f : m_frames) {
      if (f.isArray) {
        out += '[' + std::to_string(f.count) + ']';
      } else if (!f.key.empty()) {
        if (!out.empty()) out += '.';
        out += f.key;
      }
    }
    return out;
  }

  std::vector<Frame> m_frames;
};
}  // namespace

nlohmann::json vkhvParseJson(const std::string& text) {
  nlohmann::json root;
  PathTrackingSax sax(root);
  nlohmann::json::sax_parse(text, &sax);
  return root;
}

void VkHvJsonCursor::appendPath(std::string& out) const {
  if (!m_parent) return;
  m_parent->appendPath(out);
  if (m_key) {
    if (!out.empty()) out += '.';
    out += m_key;
  } else {
    out += '[' + std::to_string(m_index) + ']';
  }
}

std::string VkHvJsonCursor::path() const {
  std::string out;
  appendPath(out);
  return out.empty() ? "$" : out;
}

void VkHvJsonCursor::fail(const std::string& reason) const {
  throw VkError(eInvalidInput, VkString::fromUtf8(path() + ": " + reason));
}

void VkHvJsonCursor::failKind(const char* expected) const {
  fail(std::string("expected ") + expected + ", found " + kindName(*m_value));
}

bool VkHvJsonCursor::has(const char* key) const {
  if (!m_value->is_object()) return false;
  const auto found = m_value->find(key);
  return found != m_value->end() && !found->is_null();
}

VkHvJsonCursor VkHvJsonCursor::operator[](const char* key) const {
  const nlohmann::json& obj = object();
  const auto found = obj.find(key);
  if (found == obj.end() || found->is_null()) VkHvJsonCursor(obj, this, key, 0).fail("missing");
  return VkHvJsonCursor(*found, this, key, 0);
}

std::optional<VkHvJsonCursor> VkHvJsonCursor::optional(const char* key) const {
  if (!m_value->is_object()) return std::nullopt;
  const auto found = m_value->find(key);
  if (found == m_value->end() || found->is_null()) return std::nullopt;
  return VkHvJsonCursor(*found, this, key, 0);
}

std::size_t VkHvJsonCursor::size() const {
  if (!m_value->is_array()) failKind("an array");
  return m_value->size();
}

VkHvJsonCursor VkHvJsonCursor::at(std::size_t index) const {
  if (index >= size()) fail("has no element " + std::to_string(index));
  return VkHvJsonCursor((*m_value)[index], this, nullptr, index);
}

const nlohmann::json& VkHvJsonCursor::object() const {
  if (!m_value->is_object()) failKind("an object");
  return *m_value;
}

std::string VkHvJsonCursor::text() const {
  if (!m_value->is_string()) failKind("a text");
  return m_value->get<std::string>();
}

VkString VkHvJsonCursor::wideText() const {
  return VkString::fromUtf8(text());
}

double VkHvJsonCursor::number() const {
  if (!m_value->is_number()) failKind("a number");
  const double v = m_value->get<double>();
  if (!std::isfinite(v)) fail("not a finite number");
  return v;
}

long long VkHvJsonCursor::integer() const {
  if (m_value->is_number_unsigned()) {
    const auto u = m_value->get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      fail("integer out of range");
    return static_cast<long long>(u);
  }
  if (!m_value->is_number_integer()) failKind("an integer");
  return m_value->get<long long>();
}

int VkHvJsonCursor::integer(int low, int high) const {
  const long long v = integer();
  if (v < low || v > high) fail("must be from " + std::to_string(low) + " to " + std::to_string(high));
  return static_cast<int>(v);
}

bool VkHvJsonCursor::boolean() const {
  if (!m_value->is_boolean()) failKind("a boolean");
  return m_value->get<bool>();
}

bool VkHvJsonCursor::boolean(const char* key, bool fallback) const {
  const auto v = optional(key);
  return v ? v->boolean() : fallback;
}

std::string VkHvJsonCursor::text(const char* key, const std::string& fallback) const {
  const auto v = optional(key);
  return v ? v->text() : fallback;
}

VkString VkHvJsonCursor::wideText(const char* key, const VkString& fallback) const {
  const auto v = optional(key);
  return v ? v->wideText() : fallback;
}
