/*
 * Sets up the state that one geometry test exports under, and builds the small node trees that
 * such tests walk. The constructor fills the options and then resolves the export context from
 * them and the model; useExportView changes the options and resolves again. A test that edits the
 * options itself has to call resolve afterwards, or the context keeps the earlier settings. The
 * length scale goes to the unit registry instead, so it needs no resolve. The readers fetch
 * coordinates back from the written model, and the node builders work without a run.
 */
#include "src/geometry/geometry_run.h"

#include "br/vk_br_make.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_rx_object_impl.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT::testing {

// Only 11 itself selects IFC4X3: 7 gives IFC2X3, while 8, 9 and 12 all give IFC4.
VkDAI::SchemaId schemaOfFileVersion(int fileVersion) {
  if (fileVersion <= 7) return VkDAI::kIfc2x3;
  return fileVersion == 11 ? VkDAI::kIfc4x3 : VkDAI::kIfc4;
}

GeometryRun::GeometryRun(int fileVersion, int levelOfDetail)
    : m_ifc(schemaOfFileVersion(fileVersion)), m_options(IfcProperties::createObject()) {
  m_options->m_Database = VkHvDatabasePtr(m_hv.db());
  m_options->m_FileVersion = fileVersion;
  m_options->m_LevelOfDetail = levelOfDetail;
  // Has to come last, because resolving reads the options assigned above.
  resolve();
}

void GeometryRun::resolve() {
  setExportContext(resolveExportContext(*model(), *m_options, {}));
}

VkSmartPtr<VkHvDBView> GeometryRun::useExportView(int detailLevel) {
  auto view = m_hv.add<VkHvDBView3d>(L"{3D}");
  view->setViewType(VkHv::ViewType::kThreeD);
  view->setDetailLevel(detailLevel);
  m_options->m_VisibleOnly = true;
  m_options->m_FilterViewId = static_cast<std::uint64_t>(view->objectId().getHandle());
  resolve();
  return VkSmartPtr<VkHvDBView>(view);
}

void GeometryRun::setLengthScale(double scale) {
  getUnitRegistry().addUnit(VkHvSpecTypeId::kLength, {}, scale, 0.0);
}

VkArray<double> GeometryRun::coordinates(const VkDAIObjectId& point) const {
  VkArray<double> values;
  m_ifc.attr(point, VkIfc::kCoordinates).getValue(values);
  return values;
}

VkArray<VkArray<double>> GeometryRun::coordList(const VkDAIObjectId& pointList) const {
  VkArray<VkArray<double>> values;
  m_ifc.attr(pointList, VkIfc::kCoordList).getValue(values);
  return values;
}

VkSmartPtr<VkHvGeometry> boxSolid(const VkGePoint3d& origin, double sx, double sy, double sz) {
  const VkGePoint3d corners[4] = {origin, origin + VkGeVector3d(sx, 0, 0), origin + VkGeVector3d(sx, sy, 0),
                                  origin + VkGeVector3d(0, sy, 0)};
  VkBrProfileLoop loop;
  // The modulo closes the profile: the fourth segment runs from corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i)
    loop.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(corners[i], corners[(i + 1) % 4])));
  return VkRxObjectImpl<VkHvGeometry>::createObject(vkBrMakeExtrusion({loop}, VkGeVector3d(0, 0, 1), sz));
}

namespace {
template <class Group>
VkSmartPtr<Group> groupOf(std::initializer_list<VkHvGNode*> nodes) {
  auto root = VkRxObjectImpl<Group>::createObject();
  // Callers pass get() of temporaries that end with the full expression, so the tests rely on the
  // root keeping its nodes alive.
  for (VkHvGNode* node : nodes) root->addNode(node);
  return root;
}
}  // namespace

VkSmartPtr<VkHvGElement> group(std::initializer_list<VkHvGNode*> nodes) {
  return groupOf<VkHvGElement>(nodes);
}

VkSmartPtr<VkHvGFilter> filter(std::initializer_list<VkHvGNode*> nodes) {
  return groupOf<VkHvGFilter>(nodes);
}

VkSmartPtr<VkHvGInstance> instanceOf(const VkHvObjectId& symbol, const VkGeMatrix3d& transform) {
  return VkRxObjectImpl<VkHvGInstance>::createObject(VkHvInstInfoBase(symbol, transform));
}

VkSmartPtr<VkHvGCurve> lineNode(const VkGePoint3d& start, const VkGePoint3d& end) {
  return VkHvGCurve::create(new VkGeLineSeg3d(start, end));
}

VkGeMatrix3d translation(double x, double y, double z) {
  return VkGeMatrix3d().setToTranslation(VkGeVector3d(x, y, z));
}

}  // namespace WQ_IFCEXPORT::testing
