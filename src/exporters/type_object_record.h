#pragma once
// What the exporters keep about one exported type object: the ids its
// instances refer to, the materials and transform of its geometry, its
// material profiles and its extrusion record. Copied by value into and out
// of the type cache; copies share the extrusion record.

#include <set>

#include "dai/vk_dai_object_id.h"
#include "ge/vk_ge_matrix3d.h"
#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
#include "selection/material_profile_info.h"

namespace WQ_IFCEXPORT {

class TypeObjectRecord {
 public:
  TypeObjectRecord() = default;

  // The type object; instances relate to it and map its RepresentationMaps.
  const VkDAIObjectId& getTypeId() const { return m_typeId; }
  void setTypeId(const VkDAIObjectId& id) { m_typeId = id; }
  // Representation maps kept for the symbol when no type object was made.
  const VkDAIObjectId& getFirstMapId() const { return m_firstMapId; }
  void setFirstMapId(const VkDAIObjectId& id) { m_firstMapId = id; }
  const VkDAIObjectId& getSecondMapId() const { return m_secondMapId; }
  void setSecondMapId(const VkDAIObjectId& id) { m_secondMapId = id; }
  // Any of the three ids set.
  bool hasIds() const;

  // The material ids of the type's geometry, ascending.
  const VkArray<VkHvObjectId>& getIds() const { return m_materialIds; }
  void setIds(const VkArray<VkHvObjectId>& ids) { m_materialIds = ids; }
  void appendIds(const std::set<VkHvObjectId>& ids);

  const VkGeMatrix3d& getTransform() const { return m_transform; }
  void setTransform(const VkGeMatrix3d& transform) { m_transform = transform; }
  const MaterialProfileInfo& getMaterialProfiles() const { return m_materialProfiles; }
  void setMaterialProfiles(const MaterialProfileInfo& profiles) { m_materialProfiles = profiles; }
  const ExtrusionDataPtr& getExtrusionCreationData() const { return m_extrusionData; }
  void setExtrusionCreationData(const ExtrusionDataPtr& data) { m_extrusionData = data; }

 private:
  VkDAIObjectId m_typeId;
  VkDAIObjectId m_firstMapId;
  VkDAIObjectId m_secondMapId;
  VkArray<VkHvObjectId> m_materialIds;
  VkGeMatrix3d m_transform;
  MaterialProfileInfo m_materialProfiles;
  ExtrusionDataPtr m_extrusionData = makeExtrusionCreationData();
};

}  // namespace WQ_IFCEXPORT
