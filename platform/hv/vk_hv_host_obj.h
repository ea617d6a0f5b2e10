#pragma once
// Host objects: elements that host others and are built of layers (walls,
// floors, ceilings, roofs, footings, curtain systems, sweeps). Their types
// (VkHvHostObjAttr) carry the compound structure of layers; a curtain host
// carries its curtain grid (panels) and mullions.

#include <map>
#include <vector>

#include "hv/vk_hv_curve_driver.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_gcurve.h"
#include "kernel/vk_array.h"

class VkHvCompoundStructureLayer {
 public:
  // Layer functions: 0 structure, 1 substrate, 2 thermal or air, 3 membrane, 4 finish 1, 5 finish 2.
  enum Function : int {
    kStructure = 0,
    kSubstrate = 1,
    kInsulation = 2,
    kMembrane = 3,
    kFinish1 = 4,
    kFinish2 = 5
  };
  VkHvCompoundStructureLayer(int id, int function, double width, const VkHvObjectId& material)
      : m_id(id), m_function(function), m_width(width), m_material(material) {}
  int getLayerId() const { return m_id; }
  int getLayerFunction() const { return m_function; }
  double getWidth() const { return m_width; }
  const VkHvObjectId& getMaterialId() const { return m_material; }

 private:
  int m_id;
  int m_function;
  double m_width;
  VkHvObjectId m_material;
};

// The layers of a host type, exterior first; widths in feet.
class VkHvCompoundStructure : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvCompoundStructure);

 public:
  const std::vector<VkHvCompoundStructureLayer>& getLayers() const { return m_layers; }
  int getNumLayers() const { return static_cast<int>(m_layers.size()); }
  // Width and material of the layer with that index (or layer id); 0 and null when there is none.
  double getLayerWidth(int index) const;
  VkHvObjectId getMaterialId(int index) const;
  // The sum of the layer widths.
  double getWidth() const;
  // The layers run through the full height (always so here).
  bool isVerticallyHomogeneous() const { return true; }
  // The structure at a height of the host: this one, as it is homogeneous.
  VkSmartPtr<VkHvCompoundStructure> getSimpleCompoundStructure(double height, double atHeight) const;
  void appendLayer(int function, double width, const VkHvObjectId& material);

 private:
  std::vector<VkHvCompoundStructureLayer> m_layers;
};

// The type of a host object.
class VkHvHostObjAttr : public VkHvSymbol {
  VK_RX_DECLARE_MEMBERS(VkHvHostObjAttr);

 public:
  // Null for a type without layers.
  VkHvCompoundStructure* getCompoundStructure() const { return m_structure.get(); }
  void setCompoundStructure(VkHvCompoundStructure* structure) { m_structure = structure; }

 private:
  VkSmartPtr<VkHvCompoundStructure> m_structure;
};

// A wall type: layers and the wall function.
class VkHvWallType : public VkHvHostObjAttr {
  VK_RX_DECLARE_MEMBERS(VkHvWallType);

 public:
  enum Function : int {
    kInterior = 0,
    kExterior = 1,
    kFoundation = 2,
    kRetaining = 3,
    kSoffit = 4,
    kCoreShaft = 5
  };
  int getFunction() const { return m_function; }
  void setFunction(int function) { m_function = function; }

 private:
  int m_function = kInterior;
};

// The panels of a curtain grid.
class VkHvCurtainGrid {
 public:
  const VkArray<VkHvObjectId>& getPanelIds() const { return m_panels; }
  void addPanel(const VkHvObjectId& id) { m_panels.append(id); }

 private:
  VkArray<VkHvObjectId> m_panels;
};

class VkHvMullionInfo {
 public:
  explicit VkHvMullionInfo(const VkHvObjectId& id) : m_id(id) {}
  const VkHvObjectId& getMullionId() const { return m_id; }

 private:
  VkHvObjectId m_id;
};

// The mullions of a curtain grid, by mullion id.
class VkHvCGDriverMullionData {
 public:
  const std::map<VkHvObjectId, VkHvMullionInfo>& getMullionsById() const { return m_mullions; }
  void addMullion(const VkHvObjectId& id) { m_mullions.emplace(id, VkHvMullionInfo(id)); }

 private:
  std::map<VkHvObjectId, VkHvMullionInfo> m_mullions;
};

// One curtain grid of a host with its mullions.
class VkHvCGDriver {
 public:
  const VkHvCurtainGrid* getCurtainGrid() const { return &m_grid; }
  const VkHvCGDriverMullionData* getMullionData() const { return &m_mullions; }
  VkHvCurtainGrid& grid() { return m_grid; }
  VkHvCGDriverMullionData& mullions() { return m_mullions; }

 private:
  VkHvCurtainGrid m_grid;
  VkHvCGDriverMullionData m_mullions;
};

// What a host object carries beside its geometry: its curtain grids.
class VkHvHostObjMiscData {
 public:
  const std::vector<VkHvCGDriver>& getCGDrivers() const { return m_drivers; }
  VkHvCGDriver& addCGDriver() { return m_drivers.emplace_back(); }

 private:
  std::vector<VkHvCGDriver> m_drivers;
};

class VkHvHostObj : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvHostObj);

 public:
  // The width of the type's layers; 0 without a layered type.
  double getTotalLayersWidth() const;
  const VkHvHostObjMiscData* getHostObjMiscData() const { return &m_misc; }
  VkHvHostObjMiscData& miscData() { return m_misc; }
  // The elements that cut the host (void families, shafts), in the order
  // they were recorded.
  const VkArray<VkHvObjectId>& getCuttingElementIds() const { return m_cutters; }
  void addCuttingElement(const VkHvObjectId& id) { m_cutters.append(id); }
  // The opening elements the host hosts, in the order of the element table.
  const VkArray<VkHvObjectId>& getHostedOpeningIds() const { return m_openings; }
  void addHostedOpening(const VkHvObjectId& id) { m_openings.append(id); }

 private:
  VkHvHostObjMiscData m_misc;
  VkArray<VkHvObjectId> m_cutters;
  VkArray<VkHvObjectId> m_openings;
};

class VkHvVWall : public VkHvHostObj {
  VK_RX_DECLARE_MEMBERS(VkHvVWall);

 public:
  // What the wall is: a basic wall of layers, a curtain wall (its curtain
  // grid holds panels and mullions) or a stacked wall (its member walls,
  // basic walls one above the other, are the walls that show).
  enum Kind : int { kBasic = 0, kCurtain = 1, kStacked = 2 };
  // How a joined end of the wall reaches into the wall it meets: to that
  // wall's centre line, to its near face (a butt join) or to its far face
  // (the wall runs through the corner).
  enum JoinReach : int { kToAxis = 0, kToNearFace = 1, kToFarFace = 2 };
  struct Join {
    VkHvObjectId wall;
    int reach = kToAxis;
  };

  int getWallKind() const { return m_kind; }
  // Structural usage: 0 non-bearing, 1 bearing, 2 shear, 3 structural combined.
  int getWallStructuralUsage() const { return m_structuralUsage; }
  bool getIsFlipped() const { return m_flipped; }
  // The offset of the location line from the wall's centre (feet), to the
  // left of the location line's direction seen from above.
  double getKeyRefOffset() const { return m_keyRefOffset; }
  // The wall's location line (its driving curve); null when none was given.
  VkHvGCurvePtr getLocationCurve() const;
  VkSmartPtr<VkHvCurveDriver> getCurveDriver() const;
  // The join at the start (0) or end (1); its wall is null for a free end.
  const Join& getJoin(int end) const { return m_joins[end]; }
  // The wall's centre line (the location line moved square to itself by
  // the key reference offset), each joined end cut or stretched to where it
  // meets the joined wall: eOk and the curve. eNotApplicable, curve null,
  // for a wall without a straight location line or without a join that
  // can be made (joined walls need straight location lines and must not be
  // parallel to this one).
  VkResult getTrimmedCurve(VkHvGCurvePtr& curve) const;
  // The stacked wall this wall is a member of; null for none.
  const VkHvObjectId& getStackedWallId() const { return m_stackedWall; }

  void setWallKind(int kind) { m_kind = kind; }
  void setLocationCurve(VkGeCurve3d* curve) { m_location = VkSharedPtr<VkGeCurve3d>(curve); }
  void setWallStructuralUsage(int usage) { m_structuralUsage = usage; }
  void setIsFlipped(bool flipped) { m_flipped = flipped; }
  void setKeyRefOffset(double offset) { m_keyRefOffset = offset; }
  void setJoin(int end, const Join& join) { m_joins[end] = join; }
  void setStackedWallId(const VkHvObjectId& id) { m_stackedWall = id; }

 private:
  int m_kind = kBasic;
  int m_structuralUsage = 0;
  bool m_flipped = false;
  double m_keyRefOffset = 0.0;
  VkSharedPtr<VkGeCurve3d> m_location;
  Join m_joins[2];
  VkHvObjectId m_stackedWall;
};

// A stacked wall: basic walls of several types one above the other, which
// name it as their stacked wall. Its kind is kStacked.
class VkHvSWall : public VkHvVWall {
  VK_RX_DECLARE_MEMBERS(VkHvSWall);

 public:
  VkHvSWall() { setWallKind(kStacked); }
  const VkArray<VkHvObjectId>& getMemberWallIds() const { return m_members; }
  void addMemberWall(const VkHvObjectId& id) { m_members.append(id); }

 private:
  VkArray<VkHvObjectId> m_members;
};

// A wall made on the face of a mass.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFaceWall, VkHvHostObj);
// Floors and ceilings.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvCeilingAndFloor, VkHvHostObj);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFloor, VkHvCeilingAndFloor);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvCeiling, VkHvCeilingAndFloor);
// Roofs: footprint and extrusion roofs are VkHvRoof.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRoofBase, VkHvHostObj);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRoof, VkHvRoofBase);
// A continuous footing under a wall.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvContFooting, VkHvHostObj);
// A curtain system made on faces.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvCurtaSystem, VkHvHostObj);
// A host of sweeps along edges (gutters, fascias, slab edges).
VK_HV_DECLARE_ELEMENT_CLASS(VkHvSweepHost, VkHvHostObj);
// A sweep or reveal along a wall.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvWallSweep, VkHvElement);
// Types of floors, roofs and ceilings.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFloorType, VkHvHostObjAttr);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvRoofType, VkHvHostObjAttr);

// An opening cut into a host (a shaft, a slab opening).
class VkHvOpeningBase : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvOpeningBase);

 public:
  const VkHvObjectId& getHostId() const { return m_host; }
  void setHostId(const VkHvObjectId& id) { m_host = id; }

 private:
  VkHvObjectId m_host;
};
