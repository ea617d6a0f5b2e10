#pragma once
// The one export-wide stack of coordinate frames through which model
// coordinates become the coordinates written. With entries M0 (pushed first)
// to Mn-1, a point goes through Mn-1 first and M0 last, then into the export
// length unit (the unit registry's length scale, no offset); a vector goes
// through the linear parts only and is not scaled. Callers push and pop in
// matching pairs through guards; the stack is part of the export-wide state,
// emptied by its reset.

#include "ge/vk_ge_matrix3d.h"
#include "ge/vk_ge_point3d.h"
#include "ge/vk_ge_vector3d.h"

namespace WQ_IFCEXPORT {

class TransformStack {
 public:
  // Appends a copy of the matrix (which may itself be an entry) as the top.
  static void push(const VkGeMatrix3d& matrix);
  // Removes the top; nothing on an empty stack.
  static void pop();
  static void clear();
  static bool isEmpty();
  // M0 * M1 * ... * Mn-1; the identity for an empty stack.
  static VkGeMatrix3d product();
  // The point under every entry, in the export length unit of the run's unit registry.
  static VkGePoint3d transformPoint(const VkGePoint3d& point);
  static VkGeVector3d transformVector(const VkGeVector3d& vector);
};

// Pushes a frame for the guard's lifetime, on the error path too.
class TransformStackGuard {
 public:
  explicit TransformStackGuard(const VkGeMatrix3d& matrix) { TransformStack::push(matrix); }
  ~TransformStackGuard() { TransformStack::pop(); }
  TransformStackGuard(const TransformStackGuard&) = delete;
  TransformStackGuard& operator=(const TransformStackGuard&) = delete;
};

// Writes in model coordinates for the guard's lifetime, whatever frames the
// caller has pushed: what it builds (a type's shapes, given in the type's
// own coordinates) must not take the placement of the element being
// exported around it.
class ModelCoordinatesGuard : public TransformStackGuard {
 public:
  ModelCoordinatesGuard() : TransformStackGuard(TransformStack::product().inverse()) {}
};

}  // namespace WQ_IFCEXPORT
