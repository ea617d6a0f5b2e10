/*
 * Resolves an instance of the model to plain numbers for VkIfcFile::get. A Resolver made for each
 * call looks up live records by handle, follows their references and reads attributes through the
 * schema, so an absent attribute or a dead target comes back as null and a default takes its
 * place. Points and directions are read directly, while placements are built recursively, each
 * parent's matrix multiplied onto the local one.
 */
#include "dai/vk_ifc_resolved.h"

#include <cmath>

#include "dai/vk_dai_model_store.h"
#include "dai/vk_ifc_file.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkIfc::VkIfcResolvedObject, VkRxObject)

namespace {

using VkDAI::detail::ModelStore;
using VkDAI::detail::Record;
using VkDAI::detail::Value;
using VkDAI::detail::ValueKind;
using Vector = VkIfc::VkIfcResolvedObject::Vector;
using Matrix = VkIfc::VkIfcResolvedObject::Matrix;

// Placement chains are short; the bound only stops a cycle.
constexpr int kMaxChain = 256;
constexpr double kTiny = 1e-12;

const Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

double dot(const Vector& a, const Vector& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vector cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// Returns false and leaves v as it was when it is too short to have a direction.
bool normalize(Vector& v) {
  const double n = std::sqrt(dot(v, v));
  if (n < kTiny) return false;
  for (double& x : v) x /= n;
  return true;
}

// Element (row, col) sits at col * 4 + row. The product applies b first and then a, so the
// parent's matrix belongs on the left.
Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[col * 4 + k];
      r[col * 4 + row] = s;
    }
  }
  return r;
}

class Resolver {
 public:
  explicit Resolver(const ModelStore& store) : m_store(store) {}

  const Record* live(std::uint32_t handle) const {
    const Record* r = m_store.record(handle);
    return r && r->state == VkDAI::detail::RecordState::kLive ? r : nullptr;
  }
  const VkDAI::Entity& entityOf(const Record& r) const { return m_store.entityOf(r); }
  // False when the model's schema lacks the entity, so callers can ask about kinds that exist only
  // in some schemas.
  bool is(const Record& r, VkIfc::EntityId kind) const {
    const VkDAI::Entity* e = m_store.schema()->entity(kind);
    return e && e->isSupertypeOf(&entityOf(r));
  }
  const Value* attribute(const Record& r, VkIfc::AttributeId id) const {
    const int position = entityOf(r).findAttribute(id);
    return position < 0 ? nullptr : &r.attributes[position];
  }
  // The referenced instance, or null.
  const Record* target(const Record& r, VkIfc::AttributeId id) const {
    const Value* v = attribute(r, id);
    return v && v->kind == ValueKind::kRef ? live(v->ref) : nullptr;
  }

  // Up to three numbers of a list attribute; missing ones are 0. False when
  // the attribute holds no list.
  bool numbers(const Record& r, VkIfc::AttributeId id, Vector& out) const {
    // Cleared before the tests, so a false result leaves zeros and not the caller's old values.
    out = {0, 0, 0};
    const Value* v = attribute(r, id);
    if (!v || v->kind != ValueKind::kAggregate) return false;
    for (std::uint32_t i = 0; i < v->count && i < 3; ++i) {
      const Value& item = v->items[i];
      out[i] = item.kind == ValueKind::kReal ? item.real : static_cast<double>(item.integer);
    }
    return true;
  }
  bool pointOf(const Record* r, Vector& out) const {
    return r && is(*r, VkIfc::kIfcCartesianPoint) && numbers(*r, VkIfc::kCoordinates, out);
  }
  // The result has unit length. A failure may already have overwritten out, so callers pass a
  // scratch vector and keep their default apart.
  bool directionOf(const Record* r, Vector& out) const {
    return r && is(*r, VkIfc::kIfcDirection) && numbers(*r, VkIfc::kDirectionRatios, out) && normalize(out);
  }

  Matrix axes(const Record& r) const {
    Vector origin{0, 0, 0}, z{0, 0, 1}, x{1, 0, 0};
    pointOf(target(r, VkIfc::kLocation), origin);
    Vector given;
    // Axis is read for 3D placements only; a 2D one keeps Z at (0, 0, 1).
    if (is(r, VkIfc::kIfcAxis2Placement3D) && directionOf(target(r, VkIfc::kAxis), given)) z = given;
    if (directionOf(target(r, VkIfc::kRefDirection), given)) x = given;
    // X is RefDirection made normal to Z.
    const double along = dot(x, z);
    // With Z (0, 0, 1) and RefDirection (1, 0, 1), the unit x is about (0.707, 0, 0.707); taking
    // away its Z part and normalizing gives (1, 0, 0).
    for (int i = 0; i < 3; ++i) x[i] -= along * z[i];
    if (!normalize(x)) {
      // X was parallel to Z. The world axis chosen is far enough from Z that at least 0.43 of its
      // length remains, so the second normalize cannot fail. For Z (1, 0, 0) this gives X (0, 1,
      // 0).
      x = std::abs(z[0]) < 0.9 ? Vector{1, 0, 0} : Vector{0, 1, 0};
      const double a = dot(x, z);
      for (int i = 0; i < 3; ++i) x[i] -= a * z[i];
      normalize(x);
    }
    const Vector y = cross(z, x);
    return {x[0], x[1], x[2], 0, y[0],      y[1],      y[2],      0,
            z[0], z[1], z[2], 0, origin[0], origin[1], origin[2], 1};
  }

  // Returns the absolute matrix. A missing RelativePlacement, or a placement of another kind,
  // counts as identity.
  Matrix placement(const Record& r, int depth) const {
    if (depth > kMaxChain) return kIdentity;
    if (is(r, VkIfc::kIfcAxis2Placement3D) || is(r, VkIfc::kIfcAxis2Placement2D)) return axes(r);
    if (!is(r, VkIfc::kIfcLocalPlacement)) return kIdentity;
    const Record* relative = target(r, VkIfc::kRelativePlacement);
    const Matrix local = relative ? placement(*relative, depth + 1) : kIdentity;
    const Record* parent = target(r, VkIfc::kPlacementRelTo);
    // A child at (1, 0, 0) under a parent at (10, 0, 0) turned 90 degrees about Z ends at (10, 1,
    // 0).
    return parent ? multiply(placement(*parent, depth + 1), local) : local;
  }

 private:
  const ModelStore& m_store;
};

}  // namespace

VkRxObjectPtr VkIfcFile::get(const VkDAIObjectId& id) const {
  // A handle has meaning only within its own model, so ids of another database are refused before
  // the look-up.
  if (id.database() != m_model.get()) return nullptr;
  const Resolver resolver(m_model->store());
  const Record* r = resolver.live(static_cast<std::uint32_t>(id.getHandle()));
  if (!r) return nullptr;
  using Resolved = VkIfc::VkIfcResolvedObject;
  Vector v;
  if (resolver.pointOf(r, v))
    return VkRxObjectImpl<Resolved, VkRxObject>::createObject(Resolved::kPoint, v, kIdentity);
  // Uses numbers and not directionOf, so the ratios come back as stored: (0, 0, 2) is not
  // shortened to unit length.
  if (resolver.is(*r, VkIfc::kIfcDirection) && resolver.numbers(*r, VkIfc::kDirectionRatios, v)) {
    return VkRxObjectImpl<Resolved, VkRxObject>::createObject(Resolved::kDirection, v, kIdentity);
  }
  if (resolver.is(*r, VkIfc::kIfcObjectPlacement) || resolver.is(*r, VkIfc::kIfcAxis2Placement3D) ||
      resolver.is(*r, VkIfc::kIfcAxis2Placement2D)) {
    const Matrix m = resolver.placement(*r, 0);
    return VkRxObjectImpl<Resolved, VkRxObject>::createObject(Resolved::kPlacement,
                                                              Vector{m[12], m[13], m[14]}, m);
  }
  return nullptr;
}
