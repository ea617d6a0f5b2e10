#pragma once
// Pushes the transform of a geometry node on the transform stack for the
// guard's lifetime, unless it is the identity (the stack then stays as it
// is); pops on every path, the error path too.

#include "ge/vk_ge_matrix3d.h"
#include "ifc/transform_stack.h"

namespace WQ_IFCEXPORT {

class NodeTransformPush {
 public:
  explicit NodeTransformPush(const VkGeMatrix3d& transform) : m_pushed(!transform.isEqualTo(VkGeMatrix3d())) {
    if (m_pushed) TransformStack::push(transform);
  }
  ~NodeTransformPush() {
    if (m_pushed) TransformStack::pop();
  }
  NodeTransformPush(const NodeTransformPush&) = delete;
  NodeTransformPush& operator=(const NodeTransformPush&) = delete;

 private:
  bool m_pushed;
};

}  // namespace WQ_IFCEXPORT
