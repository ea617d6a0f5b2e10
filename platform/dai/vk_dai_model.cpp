/*
 * Creates, appends, opens, deletes and finds the instances of a model, whose records lie in a
 * ModelStore under handles counted from 1. A new instance gets its value array from the store but
 * keeps handle 0 until appendEntityInstance gives it a record; only then can ids, extents and
 * inverse queries reach it. An id is a model and a handle, resolved against the store at each use,
 * so a deletion shows in ids handed out earlier.
 */
#include "dai/vk_dai_model.h"

#include "dai/vk_dai_instance.h"
#include "dai/vk_dai_live_entity.h"
#include "dai/vk_dai_model_store.h"
#include "dai/vk_dai_open_instance.h"
#include "dai/vk_dai_value_reader.h"
#include "kernel/vk_rx_object_impl.h"

namespace VkDAI {

VK_RX_DEFINE_MEMBERS(Extent, VkRxObject)
VK_RX_DEFINE_MEMBERS(Model, VkRxObject)

Model::Model(const Schema* schema) : m_schema(schema), m_store(std::make_unique<detail::ModelStore>(schema)) {
  detail::registerValueConversions();
}

// Defaulted here, where ModelStore is a complete type, as destroying the owned store requires.
Model::~Model() = default;

// A null schema is refused here because the look-ups by name use m_schema without testing it.
VkSmartPtr<Model> Model::createObject(const Schema* schema) {
  if (!schema) return nullptr;
  return VkRxObjectImpl<Model>::createObject(schema);
}

VkSmartPtr<ApplicationInstance> Model::createEntityInstance(std::string_view entityName, VkResult* status) {
  const Entity* entity = m_schema->findEntity(entityName);
  if (!entity) {
    // The caller may pass no status. For a known name, createInstance fills it in, on success as
    // well.
    if (status) *status = eKeyNotFound;
    return nullptr;
  }
  return createEntityInstance(entity, status);
}

VkSmartPtr<ApplicationInstance> Model::createEntityInstance(const Entity* entity, VkResult* status) {
  return createInstance(*this, entity, status);
}

// Appending twice is harmless: the second call finds the handle set and returns the same id. A
// null instance or one of another model gives a null id.
VkDAIObjectId Model::appendEntityInstance(ApplicationInstance* instance) {
  if (!instance || instance->m_model != this) return VkDAIObjectId();
  if (!instance->m_handle) {
    instance->m_handle = m_store->append(*instance->m_entity, instance->m_attributes);
  }
  return instance->id();
}

VkResult Model::deleteInstance(const VkDAIObjectId& id) {
  // The model is compared first because handles are only unique within one: handle 7 exists in
  // many models. Deleting the same id again ends here too.
  if (id.database() != this || !m_store->isLive(static_cast<std::uint32_t>(id.getHandle()))) {
    return eInvalidObjectId;
  }
  m_store->erase(static_cast<std::uint32_t>(id.getHandle()));
  return eOk;
}

unsigned Model::deleteUnreferenced(const std::function<bool(const Entity&)>& removable) {
  return m_store->eraseUnreferenced(removable);
}

VkSmartPtr<Extent> Model::getEntityExtent_(std::string_view entityName, bool includeSubtypes) const {
  const Entity* entity = m_schema->findEntity(entityName);
  // Null means the schema has no such entity; an entity without instances gives an extent with no
  // ids.
  if (!entity) return nullptr;
  VkArray<VkDAIObjectId> ids;
  // Handle 0 stands for no instance, so the records start at 1, and the ids come out in ascending
  // handle order. Erased records keep their place and are skipped.
  for (std::uint32_t handle = 1; handle <= m_store->lastHandle(); ++handle) {
    const detail::Record& r = *m_store->record(handle);
    if (r.state != detail::RecordState::kLive) continue;
    const Entity& e = m_store->entityOf(r);
    if (&e == entity || (includeSubtypes && entity->isSupertypeOf(&e))) {
      ids.append(VkDAIObjectId(const_cast<Model*>(this), handle));
    }
  }
  return VkRxObjectImpl<Extent>::createObject(entity, std::move(ids));
}

VkResult Model::recalcInverseAttributes() {
  // Every reference was noted as it was written; only the deletions since
  // the last time change the answers.
  m_store->forgetErasedSources();
  return eOk;
}

unsigned Model::instanceCount() const {
  return m_store->liveCount();
}

VkArray<VkDAIObjectId> Model::instanceIds() const {
  VkArray<VkDAIObjectId> ids(m_store->liveCount());
  for (std::uint32_t handle = 1; handle <= m_store->lastHandle(); ++handle) {
    if (m_store->isLive(handle)) ids.append(VkDAIObjectId(const_cast<Model*>(this), handle));
  }
  return ids;
}

VkDAIObjectId Model::idOf(std::uint32_t handle) const {
  return m_store->isLive(handle) ? VkDAIObjectId(const_cast<Model*>(this), handle) : VkDAIObjectId();
}

const Entity* Model::liveEntityOf(const VkDAIObjectId& id) const {
  // The qualified name is needed: unqualified, it would find this member again and recurse without
  // end. An id of another model is turned away before its handle is looked up.
  return id.database() == this ? VkDAI::liveEntityOf(id) : nullptr;
}

bool Model::hasInverse(const VkDAIObjectId& id, VkIfc::AttributeId inverse) const {
  const Entity* entity = liveEntityOf(id);
  const InverseAttribute* attribute = entity ? entity->findInverse(inverse) : nullptr;
  return attribute && m_store->hasInverse(static_cast<std::uint32_t>(id.getHandle()), *attribute);
}

// Returns a view of the stored text without copying it, so it must not be kept beyond the model.
// An unset attribute, one of another kind and a dead id all give an empty view.
std::string_view Model::storedText(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const {
  const Entity* entity = liveEntityOf(id);
  const int position = entity ? entity->findAttribute(attribute) : -1;
  if (position < 0) return {};
  // The record needs no null test, as liveEntityOf has already found it live.
  const detail::Value& value =
      m_store->record(static_cast<std::uint32_t>(id.getHandle()))->attributes[position];
  const bool isText = value.kind == detail::ValueKind::kString || value.kind == detail::ValueKind::kBinary;
  return isText ? value.textView() : std::string_view();
}

}  // namespace VkDAI

bool VkDAIObjectId::isValid() const {
  return m_model && m_model->store().isLive(m_handle);
}

// Not the opposite of isValid: a null id is neither valid nor erased.
bool VkDAIObjectId::isErased() const {
  return m_model && m_model->store().isErased(m_handle);
}

// The instance works on the record's own value array and holds a count of the model. One opened
// erased can be read, but checkWritable refuses to write it.
VkSmartPtr<VkIfcInstance> VkDAI::openInstance(const VkDAIObjectId& id, bool openErased) {
  Model* model = id.database();
  if (!model) return nullptr;
  const auto handle = static_cast<std::uint32_t>(id.getHandle());
  const detail::Record* r = model->store().record(handle);
  if (!r || r->state == detail::RecordState::kAbsent) return nullptr;
  if (r->state == detail::RecordState::kErased && !openErased) return nullptr;
  return VkRxObjectImpl<VkIfcInstance>::createObject(VkSmartPtr<Model>(model), &model->store().entityOf(*r),
                                                     r->attributes, handle);
}

VkSmartPtr<VkIfcInstance> VkDAI::createInstance(Model& model, const Entity* entity, VkResult* status) {
  const VkResult result = creationStatus(model, entity);
  if (status) *status = result;
  if (result != eOk) return nullptr;
  // Handle 0 marks the instance as not yet appended.
  return VkRxObjectImpl<VkIfcInstance>::createObject(VkSmartPtr<Model>(&model), entity,
                                                     model.store().newAttributes(*entity), 0u);
}

// Passing the model by reference selects the constructor that takes no count, so the model has to
// outlive this object. Unlike createInstance, it does not ask creationStatus about the entity.
VkDAI::LocalInstance::LocalInstance(Model& model, const Entity& entity)
    : VkStaticRxObject<VkIfcInstance>(model, &entity, model.store().newAttributes(entity), 0u) {}

VkRxObjectPtr VkDAIObjectId::openObject(int /*mode*/, bool openErased) const {
  return VkDAI::openInstance(*this, openErased);
}
