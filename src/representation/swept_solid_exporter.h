#pragma once
// IFC geometry of a sweep found by the swept-solid analysis. A straight path
// gives an extruded area solid; a circular-arc path, by schema, a list of
// faces approximating the swept body (IFC2X3), tessellated items of the
// element's geometry (IFC4 Reference View and FileVersion 8) or a
// surface-curve swept area solid (IFC4 Design Transfer View, IFC4X3).
// Points are written through the transform stack, so the caller's pushed
// placement applies.

#include <memory>

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "geometry/extrusion_profile_data.h"
#include "geometry/placed_geometry_node.h"
#include "geometry/swept_solid_analyzer.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class SweptSolidExporter {
 public:
  // What a sweep was written as; the codes of the body representation kinds.
  static constexpr int kTessellation = 16;
  static constexpr int kExtrusion = 18;
  static constexpr int kAdvancedSweptSolid = 19;
  static constexpr int kFaces = 20;

  // The item made: the extruded area solid, the surface-curve swept solid or
  // the first tessellated item; null for a face list.
  const VkDAIObjectId& getResultId() const { return m_resultId; }
  // The IfcFace ids of a swept body written as faces.
  VkArray<VkDAIObjectId> getItems() const { return m_items; }
  int getResultKind() const { return m_resultKind; }
  bool isResultKind(int kind) const { return m_resultKind == kind; }

  void setResult(int kind, const VkDAIObjectId& resultId) {
    m_resultKind = kind;
    m_resultId = resultId;
  }
  void setFaces(const VkArray<VkDAIObjectId>& items) {
    m_resultKind = kFaces;
    m_items = items;
  }

 private:
  VkDAIObjectId m_resultId;
  VkArray<VkDAIObjectId> m_items;
  int m_resultKind = 0;
};
using SweptSolidExporterPtr = std::shared_ptr<SweptSolidExporter>;

// Null for no analyzer or a straight path lying in the profile plane;
// otherwise an exporter, also when what it was to hold could not be made
// (callers test the result id and items). element (may be null) names the
// profile and is handed to the tessellation, which tessellates node.
SweptSolidExporterPtr exportSweptSolid(VkDAI::Model* model, const VkHvElement* element,
                                       const SweptSolidAnalyzerPtr& analyzer, const PlacedNode& node);
// The faces of the analysed sweep where the schema writes a sweep along an
// arc as faces (IFC2X3); empty, with nothing written, for any other schema
// or path, so that a caller that can use only faces leaves no item behind.
VkArray<VkDAIObjectId> exportSweptSolidFaces(VkDAI::Model* model, const SweptSolidAnalyzerPtr& analyzer);
// An IfcSurfaceCurveSweptAreaSolid of the loops along a supported path; null otherwise.
VkDAIObjectId buildSurfaceCurveSweptSolid(VkDAI::Model* model, const VkString& profileName,
                                          const CurveLoopArray& loops, const VkGeCurve3d* path);
// The side faces and the two caps of the loops swept along a supported path
// (sections at the path's samples); empty otherwise.
VkArray<VkDAIObjectId> buildSweptFaces(VkDAI::Model* model, const CurveLoopArray& loops,
                                       const VkGeCurve3d* path);
// A path and closed loops to sweep: a line segment or circular arc with both ends.
bool isSweepPathSupported(const CurveLoopArray& loops, const VkGeCurve3d* path);

}  // namespace WQ_IFCEXPORT
