#pragma once
// Whether a B-rep solid is a simple sweep: two matching planar caps, one of
// them the profile, moved along a path curve with one ring of lateral faces
// between them. With a path object of the element (a curve node) only the
// profile is sought (the path analysis); otherwise the path is found among
// the solid's own edges (the face analysis). Nothing is written to IFC.

#include <memory>

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_curve3d.h"
#include "hv/vk_hv_gbrep.h"
#include "hv/vk_hv_gcurve.h"
#include "kernel/vk_shared_ptr.h"

namespace WQ_IFCEXPORT {

class SimpleSweptSolidAnalyzer {
 public:
  SimpleSweptSolidAnalyzer() = default;
  SimpleSweptSolidAnalyzer(const VkHvFacePtr& profileFace, const VkSharedPtr<VkGeCurve3d>& pathCurve,
                           const VkGeVector3d& direction, const VkArray<VkHvFacePtr>& unmatchedFaces)
      : m_profileFace(profileFace),
        m_pathCurve(pathCurve),
        m_direction(direction),
        m_unmatchedFaces(unmatchedFaces) {}

  // The planar face that is the sweep's profile.
  VkHvFacePtr getProfileFace() const { return m_profileFace; }
  // The path, in the element's geometry coordinates; shared with the caller.
  VkSharedPtr<VkGeCurve3d> getPathCurve() const { return m_pathCurve; }
  // The direction given to the analysis, or the one derived from revolved
  // faces; zero when neither exists.
  VkGeVector3d getDirection() const { return m_direction; }
  // Faces that are neither a cap nor next to one (face analysis only).
  VkArray<VkHvFacePtr> getUnmatchedFaces() const { return m_unmatchedFaces; }

 private:
  VkHvFacePtr m_profileFace;
  VkSharedPtr<VkGeCurve3d> m_pathCurve;
  VkGeVector3d m_direction;
  VkArray<VkHvFacePtr> m_unmatchedFaces;
};
using SweptSolidAnalyzerPtr = std::shared_ptr<SimpleSweptSolidAnalyzer>;

// The analyzer of a sweep that explains every face of the solid; null when
// the analysis finds none, leaves faces unexplained or fails with an error
// (which it swallows). model is not used. direction and path may be null.
SweptSolidAnalyzerPtr tryAnalyzeSweptSolid(VkDAI::Model* model, const VkHvGeometryPtr& brep,
                                           const VkGeVector3d* direction, const VkSmartPtr<VkRxObject>& path);
// The analysis itself; errors of the platform pass (a surface of an
// unexpected class: VkError_NotThatKindOfClass; a face next to a cap along
// two edges: VkError(27)).
SweptSolidAnalyzerPtr analyzeSweptSolid(const VkHvGeometryPtr& brep, const VkGeVector3d* direction,
                                        const VkSmartPtr<VkRxObject>& path);
// The path analysis: caps across direction holding the path's ends.
SweptSolidAnalyzerPtr analyzeSweptSolidAlongPath(const VkArray<VkHvFacePtr>& faces,
                                                 const VkGeVector3d* direction, const VkHvGeometry& brep,
                                                 const VkHvGCurve& path);
// The face analysis: caps across the direction (given, or the axis of the
// revolved faces), lateral faces joining them, the path along their edges.
SweptSolidAnalyzerPtr analyzeSweptSolidFromFaces(const VkArray<VkHvFacePtr>& faces,
                                                 const VkGeVector3d* direction, const VkHvGeometry& brep);

}  // namespace WQ_IFCEXPORT
