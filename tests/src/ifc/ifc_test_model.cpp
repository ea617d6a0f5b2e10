/*
 * Sets up one IFC model as the model of the current run and reads back what the creator functions
 * wrote into it. The constructor resets the export-wide state, then stores the model, owner
 * history, origins and axis directions there, where code under test can find them. Placements, the
 * context and a wall are made on first request and kept by id. The readers open an instance by id
 * and turn one attribute into a plain C++ value. Because the run's state is shared, a second model
 * takes it over from the first.
 */
#include "src/ifc/ifc_test_model.h"

#include "ifc/category_state.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_representation.h"
#include "ifc/creators_resources.h"
#include "ifc/global_id.h"
#include "ifc/global_id_registry.h"
#include "ifc/instance_readers.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Each model starts from the default context: a test run of another suite in
// the same process may have left the context of its own options behind.
void resetRun() {
  setExportContext(ExportContext());
  resetExportState();
  getGlobalIdRegistry().clear();
}

// Gives -1 when the value can't be read as a T, so that an empty list, which gives 0, stays
// distinguishable.
template <class T>
int sizeIf(const VkRxValue& value) {
  T list;
  return value.getValue(list) ? static_cast<int>(list.size()) : -1;
}

}  // namespace

const char* schemaName(VkDAI::SchemaId schema) {
  switch (schema) {
    case VkDAI::kIfc2x3:
      return "IFC2X3";
    case VkDAI::kIfc4:
      return "IFC4";
    default:
      return "IFC4X3";
  }
}

IfcTestModel::IfcTestModel(VkDAI::SchemaId schema)
    : m_schema(schema), m_model(VkDAI::Model::createObject(VkDAI::Schema::get(schema))) {
  // Must come before the setters below, whose values belong to the run being started. Instances of
  // an earlier model stay readable through that model, which holds its own pointer.
  resetRun();
  setIfcModel(m_model);
  VkDAI::Model* m = m_model.get();
  const VkDAIObjectId organization = createIfcOrganization(m, L"WQ", L"WQ", L"", {}, {});
  const VkDAIObjectId person = createIfcPerson(m, L"tester", L"Tester", L"Tess", {}, {}, {}, {}, {});
  const VkDAIObjectId user = createIfcPersonAndOrganization(m, person, organization, {});
  const VkDAIObjectId application = createIfcApplication(m, organization, L"1.0", L"WQ Test", L"WQTest");
  m_ownerHistory = createIfcOwnerHistory(m, user, application, L"", L"nochange", nullptr, {}, {}, 1700000000);
  setOwnerHistory(m_ownerHistory);

  setGlobalOrigin(createIfcCartesianPoint(m, {0.0, 0.0, 0.0}));
  setGlobalOrigin2D(createIfcCartesianPoint(m, {0.0, 0.0}));
  // The second pass stores the opposite axes: with s = -1 the first 3D direction is (-1, 0, 0).
  for (const bool positive : {true, false}) {
    const double s = positive ? 1.0 : -1.0;
    setAxisDirections3D(positive, {createIfcDirection(m, {s, 0, 0}), createIfcDirection(m, {0, s, 0}),
                                   createIfcDirection(m, {0, 0, s})});
    setAxisDirections2D(positive, {createIfcDirection(m, {s, 0}), createIfcDirection(m, {0, s})});
  }
}

IfcTestModel::~IfcTestModel() {
  // Runs before the members are released, so the shared state is reset while the model still
  // exists. It also resets the state of any other test model still alive.
  resetRun();
}

VkDAI::CompressedGUID IfcTestModel::nextGuid() {
  // The counter is raised first, so the first name hashed is "test guid 1". It belongs to the
  // model: two models hand out the same sequence of GlobalIds.
  return nameBasedGuid(VkAnsiString::formatted("test guid %u", ++m_guidCount));
}

VkDAIObjectId IfcTestModel::point(double x, double y, double z) {
  // Nothing is kept here, unlike the placements below: each call goes to the creator again.
  return createIfcCartesianPoint(model(), {x, y, z});
}

VkDAIObjectId IfcTestModel::point2D(double x, double y) {
  return createIfcCartesianPoint(model(), {x, y});
}

VkDAIObjectId IfcTestModel::direction(double x, double y, double z) {
  return createIfcDirection(model(), {x, y, z});
}

VkDAIObjectId IfcTestModel::placement3D() {
  // The origin comes from the run's state, not from this object. Make the first call before
  // another test model is built, or the placement would refer to a point of that other model.
  if (m_placement3D.isNull()) m_placement3D = createIfcAxis2Placement3D(model(), getGlobalOrigin(), {}, {});
  return m_placement3D;
}

VkDAIObjectId IfcTestModel::placement2D() {
  if (m_placement2D.isNull()) m_placement2D = createIfcAxis2Placement2D(model(), getGlobalOrigin2D(), {});
  return m_placement2D;
}

VkDAIObjectId IfcTestModel::localPlacement() {
  // The first call may make the 3D placement too, so a test comparing instance counts should call
  // this before taking its first count.
  if (m_localPlacement.isNull()) m_localPlacement = createIfcLocalPlacement(model(), {}, placement3D());
  return m_localPlacement;
}

VkDAIObjectId IfcTestModel::context() {
  if (m_context.isNull()) {
    m_context = createIfcGeometricRepresentationContext(model(), L"", L"Model", 3, 1e-5, placement3D(), {});
  }
  return m_context;
}

VkDAIObjectId IfcTestModel::wallInstance() {
  if (m_wall.isNull()) {
    // Takes the next number of the GlobalId counter, so the wall's GlobalId depends on how many
    // were drawn before the first call.
    m_wall =
        createIfcWallStandardCase(model(), nullptr, nextGuid(), m_ownerHistory, localPlacement(), {}, L"");
  }
  return m_wall;
}

VkRxValue IfcTestModel::attr(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const {
  return open(id)->getAttr(attribute);
}

bool IfcTestModel::isSet(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const {
  return !attr(id, attribute).isEmpty();
}

std::string IfcTestModel::text(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const {
  return readTextAttribute(*open(id), attribute).toUtf8();
}

double IfcTestModel::real(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const {
  // Stays 0.0 when no number is read, so a zero result alone doesn't show that the attribute is
  // set; isSet tells the two apart.
  double value = 0.0;
  attr(id, attribute).getValue(value);
  return value;
}

VkDAIObjectId IfcTestModel::ref(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const {
  return readIdAttribute(*open(id), attribute);
}

VkArray<VkDAIObjectId> IfcTestModel::refs(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const {
  return readIdListAttribute(*open(id), attribute);
}

int IfcTestModel::count(const VkDAIObjectId& id, VkIfc::AttributeId attribute) const {
  const VkRxValue value = attr(id, attribute);
  // Tries the value as each list type in turn and takes the first that fits: readings of -1, 3, -1
  // and so on give 3.
  for (const int n :
       {sizeIf<VkArray<VkDAIObjectId>>(value), sizeIf<VkArray<double>>(value), sizeIf<VkArray<int>>(value),
        sizeIf<VkArray<VkAnsiString>>(value), sizeIf<VkArray<VkArray<double>>>(value),
        sizeIf<VkArray<VkArray<int>>>(value), sizeIf<VkArray<VkRxValue>>(value)}) {
    if (n >= 0) return n;
  }
  return -1;
}

std::string IfcTestModel::entityName(const VkDAIObjectId& id) const {
  return open(id)->getInstanceType()->name().str();
}

}  // namespace WQ_IFCEXPORT::testing
