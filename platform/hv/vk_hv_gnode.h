#pragma once
// Geometry nodes: what an element's geometry request returns. A VkHvGElement
// is the root group of an element's geometry; groups hold nodes in order (a
// filter group is a group whose children count as its parent's); an instance
// node shows a symbol's geometry placed by a transform. Nodes are made fresh
// for each request, so a caller may keep or change them freely.

#include "ge/vk_ge_extents3d.h"
#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_geometry_options.h"
#include "hv/vk_hv_iterator.h"
#include "hv/vk_hv_object.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"

// How a node is drawn: visibility 0 is visible; the graphics style names the
// category (or sub-category) the node is drawn with.
class VkHvGInfo {
 public:
  int getVisibility() const { return m_visibility; }
  const VkHvObjectId& getGStyleElemId() const { return m_style; }
  // True for a bounded curve (a segment or an arc, not an endless line).
  bool isCurveBounded() const { return m_bounded; }
  void setVisibility(int visibility) { m_visibility = visibility; }
  void setGStyleElemId(const VkHvObjectId& style) { m_style = style; }
  void setCurveBounded(bool bounded) { m_bounded = bounded; }

 private:
  int m_visibility = 0;
  VkHvObjectId m_style;
  bool m_bounded = true;
};

class VkHvGNode : public VkHvObject {
  VK_RX_DECLARE_MEMBERS(VkHvGNode);

 public:
  const VkHvGInfo* getGInfo() const { return &m_info; }
  VkHvGInfo& info() { return m_info; }
  const VkHvObjectId& getGStyleId() const { return m_info.getGStyleElemId(); }
  // Adds the node's box, moved by placement, to box (nothing for nodes
  // without extent).
  virtual void addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const;

 private:
  VkHvGInfo m_info;
};
using VkHvGNodePtr = VkSmartPtr<VkHvGNode>;

class VkHvGGroup : public VkHvGNode {
  VK_RX_DECLARE_MEMBERS(VkHvGGroup);

 public:
  using NodeIterator = VkHvIterator<VkHvGNodePtr>;
  // The nodes of the group, in the order they were added.
  std::unique_ptr<NodeIterator> newGNodeIterator() const;
  const VkArray<VkHvGNodePtr>& nodes() const { return m_nodes; }
  void addNode(VkHvGNode* node) { m_nodes.append(VkHvGNodePtr(node)); }
  void addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const override;

 private:
  VkArray<VkHvGNodePtr> m_nodes;
};

// A group whose children are shown under a condition; the database shows them all.
class VkHvGFilter : public VkHvGGroup {
  VK_RX_DECLARE_MEMBERS(VkHvGFilter);
};

// A group that can tell the box of what it holds.
class VkHvGRep : public VkHvGGroup {
  VK_RX_DECLARE_MEMBERS(VkHvGRep);

 public:
  // The box of every node below, instances placed; invalid when empty.
  VkGeExtents3d getGeomBBox() const;
};

// The root of an element's (or a symbol's) geometry.
class VkHvGElement : public VkHvGRep {
  VK_RX_DECLARE_MEMBERS(VkHvGElement);
};
using VkHvGElementPtr = VkSmartPtr<VkHvGElement>;

// Which symbol an instance shows and where: symbol coordinates to the
// coordinates of the instance's owner.
class VkHvInstInfoBase {
 public:
  VkHvInstInfoBase() = default;
  VkHvInstInfoBase(const VkHvObjectId& symbol, const VkGeMatrix3d& trf) : m_symbol(symbol), m_trf(trf) {}
  const VkHvObjectId& getSymbolId() const { return m_symbol; }
  const VkGeMatrix3d& getTrf() const { return m_trf; }

 private:
  VkHvObjectId m_symbol;
  VkGeMatrix3d m_trf;
};

class VkHvGInstance : public VkHvGNode {
  VK_RX_DECLARE_MEMBERS(VkHvGInstance);

 public:
  explicit VkHvGInstance(const VkHvInstInfoBase& info) : m_info(info) {}
  const VkHvInstInfoBase* getInstanceInfo() const { return &m_info; }
  // The symbol's geometry in symbol coordinates; null when the symbol does
  // not open or has none.
  VkHvGElementPtr getGeometry(const VkHvGeometryOptions& options) const;
  void addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const override;

 private:
  VkHvInstInfoBase m_info;
};
