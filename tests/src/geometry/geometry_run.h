#pragma once
// One export run's settings for the geometry tests: an IFC model of the file
// version's schema set up as the run's model, a BIM database, and the export
// context resolved from options the test chooses (file version, level of
// detail, export view, project origin), plus small builders of geometry
// nodes and readers of the curves and points written.

#include <string>

#include "ge/vk_ge_curve3d.h"
#include "hv/vk_hv_gbrep.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_gnode.h"
#include "hv/vk_hv_view.h"
#include "run/ifc_properties.h"
#include "src/ifc/hv_test_model.h"
#include "src/ifc/ifc_test_model.h"

namespace WQ_IFCEXPORT::testing {

// 3 IFC2X3, 8 IFC4, 9 IFC4 Reference View, 11 IFC4X3.
VkDAI::SchemaId schemaOfFileVersion(int fileVersion);

class GeometryRun {
 public:
  explicit GeometryRun(int fileVersion = 8, int levelOfDetail = 2);

  HvTestModel& hv() { return m_hv; }
  VkHvDatabase* db() const { return m_hv.db(); }
  IfcTestModel& ifc() { return m_ifc; }
  VkDAI::Model* model() const { return m_ifc.model(); }
  IfcProperties& options() { return *m_options; }

  // Resolves the export context again from options().
  void resolve();
  // A view of the database at the detail level made the run's export view.
  VkSmartPtr<VkHvDBView> useExportView(int detailLevel);
  // Lengths are written times scale (the run's length unit).
  void setLengthScale(double scale);

  // Readers of what was written.
  std::string entity(const VkDAIObjectId& id) const { return m_ifc.entityName(id); }
  VkArray<double> coordinates(const VkDAIObjectId& point) const;
  VkArray<VkArray<double>> coordList(const VkDAIObjectId& pointList) const;

 private:
  HvTestModel m_hv;
  IfcTestModel m_ifc;
  VkSmartPtr<IfcProperties> m_options;
};

// A box [0, sx] x [0, sy] x [0, sz] moved by origin, as a solid node.
VkSmartPtr<VkHvGeometry> boxSolid(const VkGePoint3d& origin, double sx, double sy, double sz);
// A geometry root holding the nodes, in order.
VkSmartPtr<VkHvGElement> group(std::initializer_list<VkHvGNode*> nodes);
VkSmartPtr<VkHvGFilter> filter(std::initializer_list<VkHvGNode*> nodes);
VkSmartPtr<VkHvGInstance> instanceOf(const VkHvObjectId& symbol, const VkGeMatrix3d& transform);
VkSmartPtr<VkHvGCurve> lineNode(const VkGePoint3d& start, const VkGePoint3d& end);
VkGeMatrix3d translation(double x, double y, double z);

}  // namespace WQ_IFCEXPORT::testing
