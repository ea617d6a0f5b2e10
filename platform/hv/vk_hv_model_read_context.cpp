/*
 * Turns the values of a model file into what the database works with: lengths in feet, angles in
 * radians, and ids or names resolved to object ids. A value that cannot be converted fails at its
 * own place in the file. The calls depend on an order: readUnits sets the scales the conversions
 * use, declare must have seen an id before refer can resolve it, and defineParameter must come
 * before a parameter is used by name. Work that needs the whole file waits in m_deferred until
 * runDeferred.
 */
#include "hv/vk_hv_model_read_context.h"

#include <cmath>
#include <numbers>

#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_built_in_parameter.h"
#include "hv/vk_hv_spec_units.h"
#include "hv/vk_hv_units.h"

namespace {
constexpr double kFoot = 0.3048;  // metres

// These names appear in messages only, alone or joined by kindList, as in "level or element".
const char* kindName(VkHvModelReadContext::Kind kind) {
  using K = VkHvModelReadContext::Kind;
  switch (kind) {
    case K::kCategory:
      return "category";
    case K::kParameter:
      return "parameter";
    case K::kMaterial:
      return "material";
    case K::kLevel:
      return "level";
    case K::kPhase:
      return "phase";
    case K::kOptionSet:
      return "design option set";
    case K::kOption:
      return "design option";
    case K::kView:
      return "view";
    case K::kFamily:
      return "family";
    case K::kType:
      return "type";
    case K::kElement:
      return "element";
    case K::kLinePattern:
      return "line pattern";
    case K::kFillPattern:
      return "fill pattern";
    case K::kStructuralAsset:
      return "structural asset";
    case K::kThermalAsset:
      return "thermal asset";
  }
  return "object";
}

std::string kindList(std::initializer_list<VkHvModelReadContext::Kind> kinds) {
  std::string out;
  for (auto kind : kinds) {
    if (!out.empty()) out += " or ";
    out += kindName(kind);
  }
  return out;
}
}  // namespace

void VkHvModelReadContext::readUnits(const VkHvJsonCursor& units) {
  const VkHvJsonCursor length = units["length"];
  const std::string l = length.text();
  if (l == "ft") {
    m_lengthScale = 1.0;
    m_lengthUnit = "ft";
  } else if (l == "m") {
    m_lengthScale = 1.0 / kFoot;
    m_lengthUnit = "m";
  } else if (l == "mm") {
    m_lengthScale = 1.0 / (1000.0 * kFoot);
    m_lengthUnit = "mm";
  } else {
    length.fail("unknown length unit \"" + l + "\" (m, mm or ft)");
  }
  if (const auto angle = units.optional("angle")) {
    const std::string a = angle->text();
    if (a == "deg") {
      m_angleScale = std::numbers::pi / 180.0;
    } else if (a == "rad") {
      m_angleScale = 1.0;
    } else {
      angle->fail("unknown angle unit \"" + a + "\" (deg or rad)");
    }
  } else {
    // Without an "angle" member the file's angles are in degrees, so 180 becomes pi.
    m_angleScale = std::numbers::pi / 180.0;
  }
}

double VkHvModelReadContext::scaled(const VkHvJsonCursor& value, double scale) const {
  const double v = value.number() * scale;
  // A number that is finite in the file can still overflow when multiplied by the scale.
  if (!std::isfinite(v)) value.fail("not a finite number once converted to internal units");
  return v;
}

double VkHvModelReadContext::length(const VkHvJsonCursor& value) const {
  const double v = scaled(value, m_lengthScale);
  // The limit is in metres while v is in feet, hence the factor. The absolute value bounds
  // negative coordinates too, and a length exactly at the limit passes.
  if (std::fabs(v) * kFoot > kVkHvMaxModelLengthMetres) {
    value.fail(VkString::formatted(L"%g %s lies beyond 10000 km, the farthest a length or coordinate of a "
                                   L"model may reach",
                                   value.number(), m_lengthUnit)
                   .toUtf8());
  }
  return v;
}

double VkHvModelReadContext::positiveLength(const VkHvJsonCursor& value) const {
  const double v = length(value);
  // Zero and negative values get their own message here, before the check for lengths that are
  // positive but too short.
  if (!(v > 0.0)) value.fail("must be positive");
  if (v * kFoot < kVkHvMinPositiveLengthMetres) {
    value.fail(VkString::formatted(L"%g %s is shorter than 0.001 mm, the shortest length a model may give",
                                   value.number(), m_lengthUnit)
                   .toUtf8());
  }
  return v;
}

VkGePoint3d VkHvModelReadContext::point3(const VkHvJsonCursor& value) const {
  if (value.size() != 3) value.fail("expected 3 coordinates, found " + std::to_string(value.size()));
  return VkGePoint3d(length(value.at(0)), length(value.at(1)), length(value.at(2)));
}

VkGePoint2d VkHvModelReadContext::point2(const VkHvJsonCursor& value) const {
  if (value.size() != 2) value.fail("expected 2 coordinates, found " + std::to_string(value.size()));
  return VkGePoint2d(length(value.at(0)), length(value.at(1)));
}

// The numbers are taken without the length scale, as only their ratio matters. The result is not
// normalised, so callers that need a unit vector call normal() themselves.
VkGeVector3d VkHvModelReadContext::direction(const VkHvJsonCursor& value) const {
  if (value.size() != 3) value.fail("expected 3 coordinates, found " + std::to_string(value.size()));
  const VkGeVector3d v(value.at(0).number(), value.at(1).number(), value.at(2).number());
  // Each coordinate can be finite while the length overflows, and dividing by an infinite length
  // would give no usable unit vector.
  if (!std::isfinite(v.length())) value.fail("a direction too long to be made a unit vector");
  if (v.isZeroLength()) value.fail("a direction of zero length");
  return v;
}

// Members left out fall back to the origin and the X and Y axes. A rotation turns both axes about
// Z: 90 degrees gives x (0, 1, 0) and y (-1, 0, 0). The z axis is not read but follows from x and
// y, which keeps the frame right-handed.
VkGeMatrix3d VkHvModelReadContext::frame(const VkHvJsonCursor& value) const {
  const auto origin = value.optional("origin");
  const VkGePoint3d o = origin ? point3(*origin) : VkGePoint3d::kOrigin;
  VkGeVector3d x = VkGeVector3d::kXAxis, y = VkGeVector3d::kYAxis;
  if (const auto rotation = value.optional("rotation")) {
    // A rotation sets both axes, so an axis given beside it would be silently ignored.
    if (value.has("xAxis") || value.has("yAxis")) rotation->fail("give either a rotation or axes");
    const double a = angle(*rotation);
    x = VkGeVector3d(std::cos(a), std::sin(a), 0.0);
    y = VkGeVector3d(-std::sin(a), std::cos(a), 0.0);
  } else {
    if (const auto xAxis = value.optional("xAxis")) x = direction(*xAxis).normal();
    if (const auto yAxis = value.optional("yAxis")) {
      y = direction(*yAxis);
      if (y.isParallelTo(x)) yAxis->fail("parallel to the x axis");
    }
    // Only y is corrected, x stays as given: with x (1, 0, 0), a y of (1, 1, 0) loses its part
    // along x and becomes (0, 1, 0).
    y = (y - x * x.dot(y)).normal();
  }
  VkGeMatrix3d m;
  m.setCoordSystem(o, x, y, x.cross(y));
  return m;
}

// The spec decides how the number is converted; a spec of the kind kAsGiven takes it unchanged.
double VkHvModelReadContext::measure(const VkHvTypeId& spec, const VkHvJsonCursor& value) const {
  const VkHvFileUnitOfSpec unit = vkhvFileUnitOfSpec(spec);
  switch (unit.kind) {
    case VkHvFileUnitOfSpec::kLengthPower:
      // A length keeps the bounds of every length of the model.
      if (unit.lengthPower == 1) return length(value);
      // Areas and volumes take the scale to their power: in a file in mm, an area of 92903.04 is
      // multiplied by (1 / 304.8) squared and becomes 1 square foot.
      return scaled(value, std::pow(m_lengthScale, unit.lengthPower));
    case VkHvFileUnitOfSpec::kAngle:
      return angle(value);
    case VkHvFileUnitOfSpec::kSiUnit: {
      const double v = VkHvUnitUtils::convertToInternalUnits(value.number(), *unit.unit);
      if (!std::isfinite(v)) value.fail("not a finite number once converted to internal units");
      return v;
    }
    case VkHvFileUnitOfSpec::kAsGiven:
      break;
  }
  return value.number();
}

// Ids of all kinds share one map, so a level and a wall cannot both be 1003. The kind is kept for
// refer to check, and the node so that a duplicate can point to the first declaration.
VkHvHandle VkHvModelReadContext::declare(const VkHvJsonCursor& id, Kind kind) {
  const long long handle = id.integer();
  // The reader numbers the objects it makes itself after the largest id.
  if (handle <= 0 || handle > kVkHvMaxModelId) {
    id.fail("ids are positive integers up to " + std::to_string(kVkHvMaxModelId));
  }
  const auto [declared, added] = m_ids.emplace(handle, Declared{kind, id.node()});
  if (!added) {
    // emplace leaves the first entry in place, so declared still holds the node of the earlier
    // one.
    id.fail("duplicate id " + std::to_string(handle) + " (first declared at " +
            id.document().pathOf(declared->node) + ")");
  }
  // Keeps the largest id seen, whatever order the ids come in.
  if (handle > m_lastHandle) m_lastHandle = handle;
  return handle;
}

// Finds only ids already declared, and tells an unknown id from one of the wrong kind, so that the
// message can name the kind it has.
VkHvObjectId VkHvModelReadContext::refer(const VkHvJsonCursor& value,
                                         std::initializer_list<Kind> kinds) const {
  const long long handle = value.integer();
  const Declared* found = m_ids.find(handle);
  if (!found) value.fail("no " + kindList(kinds) + " has id " + std::to_string(handle));
  for (auto kind : kinds) {
    if (found->kind == kind) return m_db.getObjectId(handle, true);
  }
  value.fail("id " + std::to_string(handle) + " is of kind " + kindName(found->kind) + ", expected " +
             kindList(kinds));
}

// Takes a built-in category by its key or its number, or one declared in the file by its id. The
// sign separates the two kinds of number: declared ids are positive, so zero and below are looked
// up among the built-in ones.
VkHvObjectId VkHvModelReadContext::category(const VkHvJsonCursor& value) const {
  if (value.isText()) {
    const std::string key = value.text();
    const VkHvBuiltInCategoryInfo* info = vkhvFindBuiltInCategory(key);
    if (!info) value.fail("unknown category \"" + key + "\"");
    return m_db.getObjectId(info->id, false);
  }
  const long long handle = value.integer();
  if (handle > 0) return refer(value, {Kind::kCategory});
  const VkHvObjectId id = m_db.getObjectId(handle, false);
  // The number must be a built-in category and also be present in this database.
  if (!VkHv::BuiltInCategory::contains(handle) || id.isNull()) {
    value.fail("no category has id " + std::to_string(handle));
  }
  return id;
}

void VkHvModelReadContext::defineParameter(const VkHvJsonCursor& name, VkHvHandle handle,
                                           const VkHvParamDef& def) {
  const std::string key = name.text();
  if (key.empty()) name.fail("a parameter needs a name");
  // Look-ups by name try the built-in parameters first, so a definition under such a key could not
  // be reached.
  if (vkhvFindBuiltInParameter(key)) name.fail("\"" + key + "\" is the key of a built-in parameter");
  if (!m_parameters.emplace(key, NamedParameter{handle, def}).second) {
    name.fail("a parameter named \"" + key + "\" is defined already");
  }
}

VkHvParamValue VkHvModelReadContext::parameterValue(const VkHvJsonCursor& value,
                                                    const VkHvParamDef& def) const {
  switch (def.getStorageType()) {
    case VkHv::StorageType::kInteger: {
      // A yes/no value may be given as true or false, stored as 1 or 0, or as a plain integer.
      if (value.isBoolean()) return value.boolean() ? 1 : 0;
      return value.integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    case VkHv::StorageType::kDouble:
      return measure(def.getSpecTypeId(), value);
    case VkHv::StorageType::kString:
      return value.wideText();
    default:
      // Any other storage type holds a reference, which may lead to any of these kinds but not,
      // for example, to a category.
      return refer(value, {Kind::kElement, Kind::kType, Kind::kLevel, Kind::kMaterial, Kind::kView,
                           Kind::kPhase, Kind::kFamily, Kind::kOption});
  }
}

VkHvObjectId VkHvModelReadContext::parameter(const VkHvJsonCursor& name) const {
  const std::string key = name.text();
  // The same order as in readParameters, so a name means the same parameter in both.
  if (const VkHvBuiltInParameterInfo* info = vkhvFindBuiltInParameter(key))
    return m_db.getObjectId(info->id, false);
  const auto found = m_parameters.find(key);
  if (found == m_parameters.end()) name.fail("no parameter is named \"" + key + "\"");
  return m_db.getObjectId(found->second.handle, true);
}

void VkHvModelReadContext::readParameters(const VkHvJsonCursor& parameters, VkHvElement& element) const {
  parameters.forEachMember([&](std::string_view name, const VkHvJsonCursor& value) {
    if (const VkHvBuiltInParameterInfo* info = vkhvFindBuiltInParameter(name)) {
      // A definition is put together from the built-in row so that parameterValue converts both
      // kinds of parameter by the same rules.
      const VkHvParamDef def(info->caption, info->storage, info->specTypeId, info->groupTypeId);
      element.setParam(info->id, parameterValue(value, def));
      return;
    }
    const std::string key(name);
    const auto found = m_parameters.find(key);
    if (found == m_parameters.end()) value.fail("no parameter is named \"" + key + "\"");
    element.setParam(found->second.handle, parameterValue(value, found->second.def));
  });
}

void VkHvModelReadContext::runDeferred() {
  std::vector<std::function<void()>> checks;
  // The list is emptied before the actions run, so one that calls defer cannot disturb the loop;
  // what it adds waits for another call. The actions run in the order they were deferred, and one
  // that throws drops those after it.
  checks.swap(m_deferred);
  for (const auto& check : checks) check();
}
