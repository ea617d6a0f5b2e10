#pragma once
// An IFC model of one schema set up as the run's model: the export-wide state
// reset, an owner history, the shared origin points and axis directions, and
// readers of what the creators wrote.

#include <string>

#include "dai/vk_dai_instance.h"
#include "dai/vk_dai_model.h"
#include "ifc/instance_checks.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT::testing {

const char* schemaName(VkDAI::SchemaId schema);

class IfcTestModel {
 public:
  explicit IfcTestModel(VkDAI::SchemaId schema);
  ~IfcTestModel();
  IfcTestModel(const IfcTestModel&) = delete;
  IfcTestModel& operator=(const IfcTestModel&) = delete;

  VkDAI::Model* model() const { return m_model.get(); }
  VkDAI::SchemaId schema() const { return m_schema; }
  const VkDAIObjectId& ownerHistory() const { return m_ownerHistory; }
  // A GlobalId of its own for each call.
  VkDAI::CompressedGUID nextGuid();

  // Frequently needed instances, made on the first call.
  VkDAIObjectId point(double x, double y, double z);
  VkDAIObjectId point2D(double x, double y);
  VkDAIObjectId direction(double x, double y, double z);
  VkDAIObjectId placement3D();
  VkDAIObjectId placement2D();
  VkDAIObjectId localPlacement();
  VkDAIObjectId context();
  VkDAIObjectId wallInstance();

  unsigned instanceCount() const { return m_model->instanceCount(); }
  VkIfcInstancePtr open(const VkDAIObjectId& id) const { return openInstance(id); }
  VkRxValue attr(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const;
  bool isSet(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const;
  // Texts and enumeration literals as UTF-8.
  std::string text(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const;
  double real(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const;
  VkDAIObjectId ref(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const;
  VkArray<VkDAIObjectId> refs(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const;
  // The number of members of a list attribute; -1 when it holds no list.
  int count(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const;
  std::string entityName(const VkDAIObjectId& id) const;

 private:
  VkDAI::SchemaId m_schema;
  VkSmartPtr<VkDAI::Model> m_model;
  VkDAIObjectId m_ownerHistory;
  VkDAIObjectId m_placement3D, m_placement2D, m_localPlacement, m_context, m_wall;
  unsigned m_guidCount = 0;
};

}  // namespace WQ_IFCEXPORT::testing
