/*
 * Holds the run's coordinate frames in one item of the export state, so the static methods share a
 * single stack with no object passed around. Points and vectors walk it from the newest frame to
 * the oldest, and only points end with a unit scale.
 */
#include "ifc/transform_stack.h"

#include <vector>

#include "ifc/unit_registry.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

struct Transforms {
  std::vector<VkGeMatrix3d> stack;
};

std::vector<VkGeMatrix3d>& entries() {
  return exportStateItem<Transforms>().stack;
}

}  // namespace

void TransformStack::push(const VkGeMatrix3d& matrix) {
  const VkGeMatrix3d copy = matrix;  // the argument may live in the stack, which may grow
  entries().push_back(copy);
}

void TransformStack::pop() {
  if (!entries().empty()) entries().pop_back();
}

void TransformStack::clear() {
  entries().clear();
}

bool TransformStack::isEmpty() {
  return entries().empty();
}

// Leaves out the length scale, so its inverse cancels the frames alone: ModelCoordinatesGuard
// pushes that inverse on top, where it acts first. With entries M0 and M1 the result is M1, then
// M0 * M1.
VkGeMatrix3d TransformStack::product() {
  VkGeMatrix3d result;
  for (auto it = entries().rbegin(); it != entries().rend(); ++it) result.preMultBy(*it);
  return result;
}

// The stack is looked up once per point: every vertex written passes here.
VkGePoint3d TransformStack::transformPoint(const VkGePoint3d& point) {
  VkGePoint3d p = point;
  const std::vector<VkGeMatrix3d>& stack = entries();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) p.transformBy(*it);
  getUnitRegistry().scalePoint(VkHvSpecTypeId::kLength, p.x, p.y, p.z);
  return p;
}

VkGeVector3d TransformStack::transformVector(const VkGeVector3d& vector) {
  VkGeVector3d v = vector;
  const std::vector<VkGeMatrix3d>& stack = entries();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) v.transformBy(*it);
  return v;
}

}  // namespace WQ_IFCEXPORT
