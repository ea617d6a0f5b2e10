#include "ifc/instance_checks.h"

#include <algorithm>

#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {
namespace {

bool isOfAny(const VkIfcInstance& instance, EntityKinds kinds) {
  return std::any_of(kinds.begin(), kinds.end(),
                     [&](VkIfc::EntityId k) { return instance.isInstanceKindOf(k); });
}

void checkOne(const VkDAIObjectId& id, bool allowNull, EntityKinds kinds) {
  if (id.isNull()) {
    if (allowNull) return;
    throw VkError(eNullObjectPointer, L"a required reference is missing");
  }
  const VkIfcInstancePtr instance = openInstance(id);
  if (!instance)
    throw VkError(eInvalidObjectId, VkString::formatted(L"#%llu is no live instance", id.getHandle()));
  if (!isOfAny(*instance, kinds)) {
    throw VkError(eWrongEntityType,
                  VkString::formatted(L"#%llu is an instance of %ls, which is not accepted here",
                                      id.getHandle(), VkString(instance->getInstanceType()->name()).c_str()));
  }
}

}  // namespace

VkIfcInstancePtr openInstance(const VkDAIObjectId& id) {
  if (id.isNull()) return nullptr;
  const VkRxObjectPtr object = id.openObject();
  return VkIfcInstancePtr(object.get());
}

bool isInstanceKindOf(const VkDAIObjectId& id, VkIfc::EntityId kind) {
  return isInstanceKindOfAny(id, EntityKinds(&kind, 1));
}

bool isInstanceKindOfAny(const VkDAIObjectId& id, EntityKinds kinds) {
  const VkIfcInstancePtr instance = openInstance(id);
  return instance && isOfAny(*instance, kinds);
}

void checkInstanceKind(const VkDAIObjectId& id, bool allowNull, VkIfc::EntityId kind) {
  checkOne(id, allowNull, EntityKinds(&kind, 1));
}

void checkInstanceKindAny(const VkDAIObjectId& id, bool allowNull, EntityKinds kinds) {
  checkOne(id, allowNull, kinds);
}

void checkInstanceKinds(const VkArray<VkDAIObjectId>& ids, bool allowNull, VkIfc::EntityId kind) {
  for (const VkDAIObjectId& id : ids) checkOne(id, allowNull, EntityKinds(&kind, 1));
}

void checkInstanceKindsAny(const VkArray<VkDAIObjectId>& ids, bool allowNull, EntityKinds kinds) {
  for (const VkDAIObjectId& id : ids) checkOne(id, allowNull, kinds);
}

}  // namespace WQ_IFCEXPORT
