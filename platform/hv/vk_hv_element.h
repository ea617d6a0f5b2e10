#pragma once
// VkHvElement is everything the database's table holds: model elements,
// types, families, levels, views, categories, parameters, materials. An
// element has its id, a name, the ids of its category, type, level, owner
// view, phases, design option, assembly and group, and parameter values
// stored by parameter handle, and its geometry as authored (built into
// fresh geometry nodes on each request). Parameter reads return a result code: eOk,
// eKeyNotFound when the element does not carry the parameter, eNotApplicable
// when the value is stored as another kind than the one asked for.

#include <utility>
#include <vector>

#include "ge/vk_ge_extents3d.h"
#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_built_in_parameter.h"
#include "hv/vk_hv_cell_list.h"
#include "hv/vk_hv_geometry_options.h"
#include "hv/vk_hv_object.h"
#include "hv/vk_hv_object_id.h"
#include "hv/vk_hv_param_value.h"
#include "kernel/vk_array.h"
#include "kernel/vk_guid.h"
#include "kernel/vk_result.h"

class VkHvDatabase;
class VkHvGElement;
class VkHvGeometrySource;
class VkHvParameterSet;

// The ids an element's header holds: design option, owning family (for the
// elements of a family definition) and the owner of an element not placed yet.
class VkHvElementHeader : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvElementHeader);

 public:
  VkHvElementHeader(VkHvObjectId designOption, VkHvObjectId family, VkHvObjectId unplacedOwner)
      : m_designOption(designOption), m_family(family), m_unplacedOwner(unplacedOwner) {}
  const VkHvObjectId& getDesignOptionId() const { return m_designOption; }
  const VkHvObjectId& getFamilyId() const { return m_family; }
  const VkHvObjectId& getUnplacedOwnerId() const { return m_unplacedOwner; }

 private:
  VkHvObjectId m_designOption, m_family, m_unplacedOwner;
};

class VkHvElement : public VkHvObject {
  VK_RX_DECLARE_MEMBERS(VkHvElement);

 public:
  VkHvElement();
  ~VkHvElement() override;
  const VkHvObjectId& objectId() const { return m_id; }
  VkHvDatabase* getDatabase() const { return m_id.database(); }

  const VkString& getElementName() const { return m_name; }
  // The name users see in lists; the element name unless a class says otherwise.
  virtual VkString getShortDescriptiveName() const { return m_name; }
  // The family's name: of the element's type for an instance, of its family
  // for a type, the own name for a family; empty when there is none.
  virtual VkString getFamilyName() const;
  // The type's name: the own name for a type; empty without a type.
  virtual VkString getTypeName() const;

  const VkHvObjectId& getTypeID() const { return m_type; }
  const VkHvObjectId& getHeaderCategoryId() const { return m_category; }
  const VkHvObjectId& getAssocLevelId() const { return m_level; }
  // The view the element belongs to (annotations); null for model elements.
  const VkHvObjectId& getOwnerDBViewId() const { return m_ownerView; }
  const VkHvObjectId& getCreatedPhaseId() const { return m_createdPhase; }
  const VkHvObjectId& getDemolishedPhaseId() const { return m_demolishedPhase; }
  const VkHvObjectId& getAssemblyInstanceId() const { return m_assembly; }
  const VkHvObjectId& getGroupId() const { return m_group; }
  // The family definition the element belongs to; the invalid id (handle
  // -1, which opens to nothing) for an element that belongs to none.
  VkHvObjectId getFamId() const;
  VkSmartPtr<VkHvElementHeader> getElementHeader() const;
  // A GUID of the element, the same in every export of one database.
  VkGUID getExportId() const;

  // The value of a parameter, by parameter id or by built-in number.
  VkResult getParam(const VkHvObjectId& param, int& value) const;
  VkResult getParam(const VkHvObjectId& param, double& value) const;
  VkResult getParam(const VkHvObjectId& param, VkString& value) const;
  VkResult getParam(const VkHvObjectId& param, VkHvObjectId& value) const;
  VkResult getParam(VkHv::BuiltInParameter::Enum param, int& value) const;
  VkResult getParam(VkHv::BuiltInParameter::Enum param, double& value) const;
  VkResult getParam(VkHv::BuiltInParameter::Enum param, VkString& value) const;
  VkResult getParam(VkHv::BuiltInParameter::Enum param, VkHvObjectId& value) const;
  // The text stored under a built-in parameter, read where it is stored
  // rather than copied; the empty text when the element carries no text
  // under it. Good while the element keeps its parameters unchanged.
  const VkString& getParamText(VkHv::BuiltInParameter::Enum param) const;
  // Any stored value as text: integers "%d", reals in the unit the project
  // shows their spec type in (as stored when it names none), to twelve
  // significant digits, texts as they are, element ids as the name of the
  // element named (empty for the null id). eKeyNotFound when the parameter
  // is missing.
  VkResult getParamValueAsString(const VkHvObjectId& param, VkString& text) const;
  // The built-in numbers and user parameter ids the element carries.
  void getParameterSet(VkHvParameterSet& set) const;
  // True when the element carries the parameter of that handle (a built-in
  // number or a user parameter's handle), with a value or without one.
  bool hasParam(VkHvHandle param) const { return findValue(param) != nullptr; }

  // The element's geometry, built fresh: a root group of the nodes of its
  // geometry items; null for an element without geometry. Throws
  // VkError(eInvalidInput) when an item cannot be built.
  virtual VkSmartPtr<VkHvGElement> getGeometry(const VkHvGeometryOptions& options) const;
  // The box of the element's geometry in model coordinates (feet), instances
  // placed; invalid for an element without geometry. Kept after the first call.
  VkGeExtents3d getBBox() const;
  // Adds the box of getGeometry(VkHvGeometryOptions()) to box, node by node
  // as that geometry's own box adds them, building only the items that
  // cannot be measured without (an element class that shows more than its
  // items in getGeometry adds the same here).
  virtual void addGeometryExtents(VkGeExtents3d& box) const;
  // The box of the geometry moved by placement (how an instance shows a
  // symbol). The geometry is built once for each distinct turn and scale of
  // the placements asked for, and its box kept: a translation only moves a
  // box, so symbols that nest instances of each other cost once per symbol,
  // not once per path through them. Past kPlacedBoxes turns the box under
  // the identity is moved instead, which holds the geometry but may be
  // larger.
  VkGeExtents3d getPlacedBBox(const VkGeMatrix3d& placement) const;
  static constexpr std::size_t kPlacedBoxes = 16;
  const VkArray<VkSmartPtr<VkHvGeometrySource>>& geometrySources() const { return m_geometry; }
  // The materials of the element's geometry items, each once, in item order
  // (items without material left out). The flag asks for painted face
  // materials too, which items here do not carry.
  virtual VkArray<VkHvObjectId> getMaterialIds(bool withPaint) const;
  void addGeometry(const VkSmartPtr<VkHvGeometrySource>& source);
  // The element's cells; empty for most elements.
  const VkHvCellList& getCellList() const { return m_cells; }
  VkHvCellList& cellList() { return m_cells; }
  // The element's cell of the class (or of a class derived from it), the
  // first when it has several; null when it has none.
  VkRxObjectPtr getUniqueCell(const VkRxClass* cls) const;

  // Building the element (the model reader and tests).
  void setElementName(VkString name) { m_name = std::move(name); }
  void setCategoryId(const VkHvObjectId& id) { m_category = id; }
  void setTypeId(const VkHvObjectId& id) { m_type = id; }
  void setLevelId(const VkHvObjectId& id) { m_level = id; }
  void setOwnerViewId(const VkHvObjectId& id) { m_ownerView = id; }
  void setPhases(const VkHvObjectId& created, const VkHvObjectId& demolished) {
    m_createdPhase = created;
    m_demolishedPhase = demolished;
  }
  void setAssemblyInstanceId(const VkHvObjectId& id) { m_assembly = id; }
  void setGroupId(const VkHvObjectId& id) { m_group = id; }
  void setHeader(const VkHvObjectId& designOption, const VkHvObjectId& family,
                 const VkHvObjectId& unplacedOwner);
  // Stores a value under a parameter handle, replacing an earlier one.
  void setParam(VkHvHandle param, VkHvParamValue value);
  void setParam(VkHv::BuiltInParameter::Enum param, VkHvParamValue value) {
    setParam(static_cast<VkHvHandle>(param), std::move(value));
  }

 private:
  friend class VkHvDatabase;
  struct Header {
    VkHvObjectId designOption, family, unplacedOwner;
  };
  const VkHvParamValue* findValue(VkHvHandle param) const;
  template <class T>
  VkResult read(VkHvHandle param, T& value) const;

  VkHvObjectId m_id;
  VkString m_name;
  VkHvObjectId m_category, m_type, m_level, m_ownerView;
  VkHvObjectId m_createdPhase, m_demolishedPhase, m_assembly, m_group;
  Header m_header;
  std::vector<std::pair<VkHvHandle, VkHvParamValue>> m_params;
  VkArray<VkSmartPtr<VkHvGeometrySource>> m_geometry;
  VkHvCellList m_cells;
  mutable VkGeExtents3d m_bbox;
  mutable bool m_bboxKnown = false;
  struct PlacedBox {
    VkGeMatrix3d turn;  // the placement without its translation
    VkGeExtents3d box;
  };
  mutable std::vector<PlacedBox> m_placedBoxes;
};
using VkHvElementPtr = VkSmartPtr<VkHvElement>;

// A class of elements that adds nothing but its place in the class tree.
#define VK_HV_DECLARE_ELEMENT_CLASS(Name, Parent) \
  class Name : public Parent {                    \
    VK_RX_DECLARE_MEMBERS(Name);                  \
  }
