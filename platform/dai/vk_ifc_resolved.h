#pragma once
// What VkIfcFile::get resolves an instance to: the coordinates of an
// IfcCartesianPoint, the ratios of an IfcDirection, and for an
// IfcLocalPlacement (or an IfcAxis2Placement2D/3D) the absolute matrix after
// its PlacementRelTo chain. Axes are derived as IFC derives them: Z from
// Axis, X from RefDirection made normal to Z, Y = Z x X; missing or
// degenerate directions take the defaults. Units are those of the model.

#include <array>

#include "kernel/vk_rx_object.h"

namespace VkIfc {

class VkIfcResolvedObject : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkIfcResolvedObject);

 public:
  enum Kind { kPoint, kDirection, kPlacement };
  using Vector = std::array<double, 3>;
  // Column-major 4x4: the X axis, the Y axis, the Z axis and the origin.
  using Matrix = std::array<double, 16>;

  Kind kind() const { return m_kind; }
  // The point or the direction (z = 0 for 2D ones); the origin of a placement.
  const Vector& vector() const { return m_vector; }
  const Matrix& matrix() const { return m_matrix; }

 protected:
  VkIfcResolvedObject(Kind kind, const Vector& vector, const Matrix& matrix)
      : m_kind(kind), m_vector(vector), m_matrix(matrix) {}

 private:
  Kind m_kind;
  Vector m_vector;
  Matrix m_matrix;
};

}  // namespace VkIfc
