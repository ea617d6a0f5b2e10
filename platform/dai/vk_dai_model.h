#pragma once
// An IFC model: the instances of one schema. Instances are created by entity
// name, filled attribute by attribute, and become part of the model only when
// appended; an instance dropped before that leaves no trace. Appended
// instances are numbered in the order of appending.

#include <functional>
#include <memory>
#include <string_view>

#include "dai/vk_dai_object_id.h"
#include "dai/vk_dai_schema.h"
#include "kernel/vk_array.h"
#include "kernel/vk_result.h"
#include "kernel/vk_smart_ptr.h"

namespace VkDAI {

namespace detail {
class ModelStore;
}
class ApplicationInstance;

// The instances of one entity at the time it was asked for.
class Extent : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(Extent);

 public:
  const Entity* entity() const { return m_entity; }
  const VkArray<VkDAIObjectId>& getInstanceSet() const { return m_instances; }

 protected:
  Extent(const Entity* entity, VkArray<VkDAIObjectId> instances)
      : m_entity(entity), m_instances(std::move(instances)) {}

 private:
  const Entity* m_entity;
  VkArray<VkDAIObjectId> m_instances;
};

class Model : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(Model);

 public:
  // An empty model of the schema (never null for a schema).
  static VkSmartPtr<Model> createObject(const Schema* schema);
  ~Model() override;

  const Schema* underlyingSchema() const { return m_schema; }
  // "IFC2X3", "IFC4" or "IFC4X3_ADD2".
  const VkAnsiString& underlyingSchemaName() const { return m_schema->name(); }
  // The entity of that name in the model's schema (any case); null when none.
  const Entity* getEntityDefinition(std::string_view name) const { return m_schema->findEntity(name); }

  // A new instance, not yet part of the model. Null for a name the schema
  // does not know (status eKeyNotFound) and for an abstract entity
  // (status eNotApplicable).
  VkSmartPtr<ApplicationInstance> createEntityInstance(std::string_view entityName,
                                                       VkResult* status = nullptr);
  VkSmartPtr<ApplicationInstance> createEntityInstance(const Entity* entity, VkResult* status = nullptr);
  // Makes the instance part of the model and returns its id; appending it
  // again returns the same id. Null for an instance of another model.
  VkDAIObjectId appendEntityInstance(ApplicationInstance* instance);
  VkDAIObjectId appendEntityInstance(const VkSmartPtr<ApplicationInstance>& instance) {
    return appendEntityInstance(instance.get());
  }
  // Removes the instance. References to it read as its (erased) id and are
  // left out of written files. Inverse attributes keep counting it until the
  // next recalcInverseAttributes. eInvalidObjectId when it is not live.
  VkResult deleteInstance(const VkDAIObjectId& id);
  // Deletes the instances that no instance refers to and whose entity
  // removable accepts, then those that only the deleted ones referred to,
  // and so on. Returns how many it deleted.
  unsigned deleteUnreferenced(const std::function<bool(const Entity&)>& removable);

  // The instances of the entity, and of its subtypes when asked, in model
  // order; null when the schema has no such entity.
  VkSmartPtr<Extent> getEntityExtent_(std::string_view entityName, bool includeSubtypes = true) const;
  // Recomputes the inverse attributes of all instances from their current
  // attributes (between times they follow every write).
  VkResult recalcInverseAttributes();

  // Live instances.
  unsigned instanceCount() const;
  // The ids of all live instances in model order.
  VkArray<VkDAIObjectId> instanceIds() const;
  // The id of an instance number, null when it is not live.
  VkDAIObjectId idOf(std::uint32_t handle) const;
  // The entity of the live instance of this model that the id names; null
  // when it names none. Tells an instance's kind without opening it.
  const Entity* liveEntityOf(const VkDAIObjectId& id) const;
  // Whether the inverse attribute of that id reads non-empty on the live
  // instance the id names; false when it names none or its entity has no
  // such inverse attribute. Neither opens the instance nor lists the
  // relations: for a yes-or-no asked of every product.
  bool hasInverse(const VkDAIObjectId& id, VkIfc::AttributeId inverse) const;
  // The text an explicit attribute of the live instance the id names holds,
  // as stored (UTF-8; a binary as its hex digits), read without opening the
  // instance or copying the text: for the GlobalId of a related instance
  // that so many name-based GlobalIds are made from. Empty when the id names
  // none, when its entity has no such attribute and when the attribute holds
  // no text. Valid until the attribute is written again.
  std::string_view storedText(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const;

  detail::ModelStore& store() { return *m_store; }
  const detail::ModelStore& store() const { return *m_store; }

 protected:
  explicit Model(const Schema* schema);

 private:
  const Schema* m_schema;
  std::unique_ptr<detail::ModelStore> m_store;
};
using ModelPtr = VkSmartPtr<Model>;

}  // namespace VkDAI
