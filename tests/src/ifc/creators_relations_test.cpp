// Relationship, group, property, material, resource and presentation
// creators: checks, schema branches and what is written.

#include <gtest/gtest.h>

#include "dai/vk_dai_values.h"
#include "ifc/category_state.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_materials.h"
#include "ifc/creators_presentation.h"
#include "ifc/creators_properties.h"
#include "ifc/creators_relationships.h"
#include "ifc/creators_resources.h"
#include "ifc/creators_types.h"
#include "ifc/entity_factory.h"
#include "src/ifc/creator_cases.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;
using M = IfcTestModel;

// A named boolean without a unit. The name is required, since the case without one is refused, and
// the unit may be an empty id. Each call makes a new property, so sets built from it do not share
// members.
VkDAIObjectId property(M& m) {
  return createIfcPropertySingleValue(m.model(), L"IsExternal", L"", VkRxValue(true), {});
}

// Takes the next GlobalId from the model and holds one new property, the smallest set accepted,
// because a set without properties is refused.
VkDAIObjectId propertySet(M& m) {
  return createIfcPropertySet(m.model(), m.nextGuid(), m.ownerHistory(), L"Pset_WallCommon", L"",
                              {property(m)});
}

// Only the name is given. It is the one text a material cannot do without, and it works in IFC2X3
// too, where a material has no description or category.
VkDAIObjectId material(M& m) {
  return createIfcMaterial(m.model(), L"Concrete", L"", L"");
}

// The texts are unit type, prefix and name, in that order. An empty prefix is allowed and leaves
// the attribute unset, as the case of the SI unit without prefix shows.
VkDAIObjectId lengthUnit(M& m) {
  return createIfcSIUnit(m.model(), L"LENGTHUNIT", L"MILLI", L"METRE");
}

// Squares the length unit through one element of exponent 2. The type USERDEFINED needs the text
// that follows it. The unit is valid in itself and is used for the area quantity, which must
// refuse a derived unit even when its dimensions fit.
VkDAIObjectId areaUnit(M& m) {
  return createIfcDerivedUnit(m.model(), {createIfcDerivedUnitElement(m.model(), lengthUnit(m), 2)},
                              L"USERDEFINED", L"square of a length");
}

// The root arguments of a relationship.
#define ROOT m.model(), m.nextGuid(), m.ownerHistory(), L"", L""

// ROOT supplies the first five arguments: model, next GlobalId, owner history and two empty texts.
// It is expanded as text, so a call that uses it twice asks for two GlobalIds. The empty name
// reads back as "", not as unset. The creators check the list of related objects for being empty,
// for null members and for their entity type, and each of the three has its own error code. Paired
// cases with the same arguments show where the schemas differ.
TEST(RelationCreatorsTest, Relationships) {
  runCreatorCases({
      {"aggregation",
       kAll,
       "IfcRelAggregates",
       [](M& m) {
         // The wall is the whole and the opening its only part. Besides a GlobalId and an owner
         // history the opening gets nothing, which is enough for it to count as an object
         // definition.
         return createIfcRelAggregates(
             ROOT, m.wallInstance(),
             {createIfcOpeningElement(m.model(), nullptr, m.nextGuid(), m.ownerHistory(), {}, {})});
       },
       {count(kRelatedObjects, 1), text(kName, "")}},
      {"aggregation of nothing",
       kAll,
       "IfcRelAggregates",
       [](M& m) { return createIfcRelAggregates(ROOT, m.wallInstance(), {}); },
       {},
       eInvalidInput},
      {"aggregation with a null part after a valid one",
       kAll,
       "IfcRelAggregates",
       [](M& m) {
         // The null id follows a valid part, so the creator has to look at each member and not
         // only at the first one.
         return createIfcRelAggregates(ROOT, m.wallInstance(), {m.wallInstance(), VkDAIObjectId()});
       },
       {},
       eNullObjectPointer},
      {"aggregation of a point",
       kAll,
       "IfcRelAggregates",
       [](M& m) { return createIfcRelAggregates(ROOT, m.wallInstance(), {m.point(0, 0, 0)}); },
       {},
       eWrongEntityType},
      {"assignment without objects type",
       kAll,
       "IfcRelAssignsToGroup",
       [](M& m) {
         // ROOT appears twice, once for the relationship and once for the group, so each has its
         // own GlobalId. The null pointer stands for the type of the related objects and leaves
         // that attribute unset.
         return createIfcRelAssignsToGroup(ROOT, {m.wallInstance()}, nullptr, createIfcGroup(ROOT, L""));
       },
       {unset(kRelatedObjectsType)}},
      {"ports connected without a realizing element",
       kAll,
       "IfcRelConnectsPorts",
       [](M& m) {
         // The lambda is called at once. An enumeration value gets its text only after it is
         // created, and this way the finished value can still be const.
         const VkDAI::Enum flow = [&] {
           VkDAI::Enum e = createEnumValue(m.model(), "IfcFlowDirectionEnum");
           e.setTextValue("SOURCEANDSINK");
           return e;
         }();
         // Both ports use the same flow value but separate GlobalIds. SOURCEANDSINK lets either
         // end of the connection be the relating port.
         const VkDAIObjectId a =
             createIfcDistributionPort(m.model(), nullptr, m.nextGuid(), m.ownerHistory(), {}, {}, flow);
         const VkDAIObjectId b =
             createIfcDistributionPort(m.model(), nullptr, m.nextGuid(), m.ownerHistory(), {}, {}, flow);
         // The realizing element is optional, so its empty id is left unset and is not reported as
         // a null object.
         return createIfcRelConnectsPorts(ROOT, a, b, {});
       },
       {unset(kRealizingElement)}},
      {"material layer of IFC2X3",
       k2x3,
       "IfcRelAssociatesMaterial",
       [](M& m) {
         // The layer is complete, with a material and a thickness of 0.2, so it is refused for its
         // entity type and not for its content.
         return createIfcRelAssociatesMaterial(
             ROOT, {m.wallInstance()},
             createIfcMaterialLayer(m.model(), material(m), 0.2, nullptr, L"", L"", L"", nullptr));
       },
       {},
       eWrongEntityType},
      {"constituent set of later schemas",
       kFrom4,
       "IfcRelAssociatesMaterial",
       [](M& m) {
         // Built in steps, since each entity refers to the one before it: material, constituent,
         // set. Constituent sets do not exist in IFC2X3, hence the restriction to later schemas.
         const VkDAIObjectId set = createIfcMaterialConstituentSet(
             m.model(), {createIfcMaterialConstituent(m.model(), material(m), L"Core", L"", nullptr, L"")},
             L"Mix", L"");
         // The count is of the walls that receive the material, not of the constituents in the
         // set.
         return createIfcRelAssociatesMaterial(ROOT, {m.wallInstance()}, set);
       },
       {count(kRelatedObjects, 1)}},
      {"classification source instead of a reference",
       kFrom4,
       "IfcRelAssociatesClassification",
       [](M& m) {
         // The relationship expects a classification reference, which names one entry. Here it
         // gets the classification system as a whole, a valid entity of the wrong type for this
         // creator.
         return createIfcRelAssociatesClassification(
             ROOT, {m.wallInstance()},
             createIfcClassification(m.model(), L"", L"2015", {}, L"", L"Uniclass"));
       },
       {},
       eWrongEntityType},
      {"defining a type object by properties",
       k2x3,
       "IfcRelDefinesByProperties",
       [](M& m) {
         // IFC2X3 allows only object occurrences among the objects of this relationship, so a
         // space type is refused, although the property set is valid.
         const VkDAIObjectId type = createIfcSpaceType(m.model(), nullptr, {}, {}, "");
         return createIfcRelDefinesByProperties(ROOT, {type}, propertySet(m));
       },
       {},
       eWrongEntityType},
      {"defining a type object by properties",
       kFrom4,
       "IfcRelDefinesByProperties",
       [](M& m) {
         // The same call as above succeeds from IFC4 on, where the related objects may be any
         // object definition, which includes type objects.
         const VkDAIObjectId type = createIfcSpaceType(m.model(), nullptr, {}, {}, "");
         return createIfcRelDefinesByProperties(ROOT, {type}, propertySet(m));
       },
       {count(kRelatedObjects, 1)}},
      {"containment in a wall",
       kAll,
       "IfcRelContainedInSpatialStructure",
       [](M& m) {
         // A wall is allowed as the contained element, so the refusal concerns the last argument:
         // the container has to be a spatial structure element such as a storey.
         return createIfcRelContainedInSpatialStructure(ROOT, {m.wallInstance()}, m.wallInstance());
       },
       {},
       eWrongEntityType},
  });
}

// An empty long name is unset for a distribution system but stored as "" for a zone. In IFC2X3 a
// zone has no long name, so "Wing" is dropped without an error. A building system given no type
// reads back NOTDEFINED. The IFC2X3 case of the distribution system names no entity, attribute or
// error, because that schema does not have the entity.
TEST(RelationCreatorsTest, GroupsSystemsAndZones) {
  runCreatorCases({
      {"group with an invalid GlobalId",
       kAll,
       "IfcGroup",
       [](M& m) {
         // Written out instead of using ROOT, which would supply a valid GlobalId. A
         // default-constructed one has to be refused before it reaches the model.
         return createIfcGroup(m.model(), VkDAI::CompressedGUID(), m.ownerHistory(), L"G", L"", L"");
       },
       {},
       eInvalidInput},
      {"distribution system", k2x3, "",
       [](M& m) { return createIfcDistributionSystem(ROOT, L"", L"", "ELECTRICAL"); }},
      {"distribution system",
       kFrom4,
       "IfcDistributionSystem",
       [](M& m) { return createIfcDistributionSystem(ROOT, L"", L"", "ELECTRICAL"); },
       {text(kPredefinedType, "ELECTRICAL"), unset(kLongName)}},
      {"building system",
       kFrom4,
       "IfcBuildingSystem",
       [](M& m) { return createIfcBuildingSystem(EntityTypeInfo(), ROOT, L"", L"Facade"); },
       {text(kPredefinedType, "NOTDEFINED"), text(kLongName, "Facade")}},
      {"zone", kFrom4, "IfcZone", [](M& m) { return createIfcZone(ROOT, L"", L""); }, {text(kLongName, "")}},
      {"zone", k2x3, "IfcZone", [](M& m) { return createIfcZone(ROOT, L"", L"Wing"); }, {unset(kLongName)}},
  });
}

// A missing name gives eInvalidInput for a property but eInvalidArgument for a quantity, so
// callers cannot treat the codes alike. Enumeration values may be missing from IFC4 on, but IFC2X3
// requires them. The count quantity takes the integer 3 and reads back as the real 3.0.
TEST(RelationCreatorsTest, PropertiesAndQuantities) {
  runCreatorCases({
      {"property without name",
       kAll,
       "IfcPropertySingleValue",
       [](M& m) { return createIfcPropertySingleValue(m.model(), L"", L"", VkRxValue(1.0), {}); },
       {},
       eInvalidInput},
      {"property of a SI unit",
       kAll,
       "IfcPropertySingleValue",
       [](M& m) {
         // The typed value carries the name of its measure, since the attribute can hold many
         // measure types and a bare number would not say which one is meant. The empty description
         // is stored as "", not left unset.
         return createIfcPropertySingleValue(
             m.model(), L"Width", L"", VkRxValue(VkDAI::TypedValue("IfcLengthMeasure", 0.25)), lengthUnit(m));
       },
       {text(kName, "Width"), text(kDescription, "")}},
      {"property set with a null property",
       kAll,
       "IfcPropertySet",
       [](M& m) {
         // One null member, so the list is not empty: the code is eNullObjectPointer, while the
         // empty list in the next case gives eInvalidInput.
         return createIfcPropertySet(m.model(), m.nextGuid(), m.ownerHistory(), L"P", L"", {VkDAIObjectId()});
       },
       {},
       eNullObjectPointer},
      {"property set without properties",
       kAll,
       "IfcPropertySet",
       [](M& m) { return createIfcPropertySet(m.model(), m.nextGuid(), m.ownerHistory(), L"P", L"", {}); },
       {},
       eInvalidInput},
      {"enumerated value without values",
       kFrom4,
       "IfcPropertyEnumeratedValue",
       [](M& m) { return createIfcPropertyEnumeratedValue(m.model(), L"Status", L"", {}, {}); },
       {unset(kEnumerationValues)}},
      {"enumerated value without the values IFC2X3 requires",
       k2x3,
       "IfcPropertyEnumeratedValue",
       [](M& m) { return createIfcPropertyEnumeratedValue(m.model(), L"Status", L"", {}, {}); },
       {},
       eInvalidInput},
      {"quantity without name",
       kAll,
       "IfcQuantityLength",
       [](M& m) { return createIfcQuantityLength(m.model(), L"", L"", {}, 2.0); },
       {},
       eInvalidArgument},
      {"quantity of a derived unit",
       kAll,
       "IfcQuantityArea",
       [](M& m) { return createIfcQuantityArea(m.model(), L"NetArea", L"", areaUnit(m), 2.0); },
       {},
       eWrongEntityType},
      {"count quantity",
       kAll,
       "IfcQuantityCount",
       [](M& m) { return createIfcQuantityCount(m.model(), L"Count", L"", {}, 3); },
       {real(kCountValue, 3.0)}},
      {"element quantity without method",
       kAll,
       "IfcElementQuantity",
       [](M& m) {
         // The quantity needs a name but no unit. The empty method of measurement must remain
         // unset, and the one quantity makes the list long enough to be valid.
         return createIfcElementQuantity(m.model(), m.nextGuid(), m.ownerHistory(), L"Qto", L"", L"",
                                         {createIfcQuantityLength(m.model(), L"Length", L"", {}, 5.0)});
       },
       {unset(kMethodOfMeasurement), count(kQuantities, 1)}},
      {"complex quantity without discrimination",
       kAll,
       "IfcPhysicalComplexQuantity",
       [](M& m) { return createIfcPhysicalComplexQuantity(m.model(), L"Layer", L"", {}, L"", L"", L""); },
       {},
       eInvalidInput},
  });
}

// The creators take the arguments of the newest schema and write those the model's schema knows.
// Description and category of a material, and name, category and priority of a layer, begin with
// IFC4; in IFC2X3 they are dropped and the call still succeeds. Cases with an empty entity name
// list no attributes and no error code either.
TEST(RelationCreatorsTest, Materials) {
  runCreatorCases({
      {"material without name",
       kAll,
       "IfcMaterial",
       [](M& m) { return createIfcMaterial(m.model(), L"", L"", L""); },
       {},
       eInvalidInput},
      {"material with description",
       k4,
       "IfcMaterial",
       [](M& m) { return createIfcMaterial(m.model(), L"Brick", L"Fired clay", L""); },
       {text(kDescription, "Fired clay"), unset(kCategory)}},
      {"material with description and category",
       k4x3,
       "IfcMaterial",
       [](M& m) { return createIfcMaterial(m.model(), L"Brick", L"Fired clay", L"Masonry"); },
       {text(kDescription, "Fired clay"), text(kCategory, "Masonry")}},
      {"material list of nothing",
       kAll,
       "IfcMaterialList",
       [](M& m) { return createIfcMaterialList(m.model(), {}); },
       {},
       eInvalidInput},
      {"air gap layer",
       kAll,
       "IfcMaterialLayer",
       [](M& m) {
         // The flag and the priority are passed by address, so that null can mean not given. A
         // plain true becomes the logical value kTrue, which leaves room for unknown.
         const bool ventilated = true;
         const int priority = 3;
         // An empty material id is allowed and stands for an air gap. The case runs in all
         // schemas, so it reads back only attributes that each of them has, and leaves out the
         // name and the priority.
         return createIfcMaterialLayer(m.model(), {}, 0.05, &ventilated, L"Air", L"", L"", &priority);
       },
       {unset(kMaterial), real(kLayerThickness, 0.05), logical(kIsVentilated, VkDAI::Logical::kTrue)}},
      {"layer with its own name, category and priority",
       kFrom4,
       "IfcMaterialLayer",
       [](M& m) {
         // Passed by address and read back through the check for real numbers, so the integer 3 is
         // compared with 3.0.
         const int priority = 3;
         return createIfcMaterialLayer(m.model(), {}, 0.05, nullptr, L"Air", L"Gap", L"Insulation",
                                       &priority);
       },
       {text(kName, "Air"), text(kDescription, "Gap"), text(kCategory, "Insulation"), real(kPriority, 3)}},
      {"layer of IFC2X3 has no name, category nor priority",
       k2x3,
       "IfcMaterialLayer",
       [](M& m) {
         // The same arguments as in the case above. The four that IFC2X3 cannot hold must not make
         // the call fail, so the thickness is what remains to be read.
         const int priority = 3;
         return createIfcMaterialLayer(m.model(), {}, 0.05, nullptr, L"Air", L"Gap", L"Insulation",
                                       &priority);
       },
       {real(kLayerThickness, 0.05)}},
      {"layer set of no layers",
       kAll,
       "IfcMaterialLayerSet",
       [](M& m) { return createIfcMaterialLayerSet(m.model(), {}, L"Wall", L""); },
       {},
       eInvalidInput},
      {"layer set usage of direction sense 1",
       kAll,
       "IfcMaterialLayerSetUsage",
       [](M& m) {
         // A usage refers to a layer set, and a set needs at least one layer, so the chain of
         // material, layer and set is built first.
         const VkDAIObjectId set = createIfcMaterialLayerSet(
             m.model(),
             {createIfcMaterialLayer(m.model(), material(m), 0.2, nullptr, L"", L"", L"", nullptr)}, L"Wall",
             L"");
         // Both selectors are numbers that the creator turns into enumeration texts: 1 gives AXIS2
         // for the direction and 1 gives NEGATIVE for the sense. The offset is signed, so -0.1 is
         // valid and is written unchanged.
         return createIfcMaterialLayerSetUsage(m.model(), set, 1, 1, -0.1);
       },
       {text(kLayerSetDirection, "AXIS2"), text(kDirectionSense, "NEGATIVE"),
        real(kOffsetFromReferenceLine, -0.1)}},
      {"material properties", k2x3, "",
       [](M& m) { return createIfcMaterialProperties(m.model(), material(m), {property(m)}, L"", L"Pset"); }},
      {"material properties in id order",
       kFrom4,
       "IfcMaterialProperties",
       [](M& m) {
         // This property is created first but passed second, so the list below runs against the
         // order of creation. Each of the two has its own name, as the property set rules ask for
         // distinct names.
         const VkDAIObjectId b = property(m);
         const VkDAIObjectId a = createIfcPropertySingleValue(m.model(), L"Other", L"", VkRxValue(1.0), {});
         return createIfcMaterialProperties(m.model(), material(m), {a, b}, L"", L"Pset_MaterialCommon");
       },
       {count(kProperties, 2), text(kName, "Pset_MaterialCommon")}},
      {"extended material properties without name", k2x3, "",
       [](M& m) {
         // The last text is the name and is empty here. IFC2X3 requires a name for extended
         // material properties, so the case expects no entity and lists no error code.
         return createIfcExtendedMaterialProperties(m.model(), material(m), {property(m)}, L"", L"");
       }},
      {"extended material properties", kFrom4, "",
       [](M& m) {
         // Here the name is given, so the schema is the only obstacle: IFC4 and later no longer
         // have this entity. Plain material properties take its place there.
         return createIfcExtendedMaterialProperties(m.model(), material(m), {property(m)}, L"", L"P");
       }},
  });
}

// Attribute names and rules change with the schema here. The same text goes to ID or ItemReference
// in IFC2X3 and to Identification from IFC4 on. A classification reference has no description in
// IFC2X3, so "d" is dropped. An organization with a null role is still created and its roles stay
// unset, unlike the lists that refuse a null member. Optional texts of a projected CRS stay unset
// when empty, but its name is stored as "".
TEST(RelationCreatorsTest, ResourcesUnitsAndProject) {
  runCreatorCases({
      {"application without version",
       kAll,
       "IfcApplication",
       [](M& m) {
         // The organization has a name and is valid, so the failure comes from the empty texts of
         // the application itself.
         return createIfcApplication(m.model(), createIfcOrganization(m.model(), L"", L"Org", L"", {}, {}),
                                     L"", L"", L"");
       },
       {},
       eInvalidInput},
      {"person of IFC2X3",
       k2x3,
       "IfcPerson",
       [](M& m) { return createIfcPerson(m.model(), L"jd", L"Doe", L"", {}, {}, {}, {}, {}); },
       {text(kID, "jd"), unset(kMiddleNames)}},
      {"person of later schemas",
       kFrom4,
       "IfcPerson",
       [](M& m) { return createIfcPerson(m.model(), L"jd", L"Doe", L"", {L"Q"}, {}, {}, {}, {}); },
       {text(kIdentification, "jd"), count(kMiddleNames, 1)}},
      {"organization with a null role",
       kAll,
       "IfcOrganization",
       [](M& m) { return createIfcOrganization(m.model(), L"", L"Org", L"", {VkDAIObjectId()}, {}); },
       {unset(kRoles)}},
      {"owner history without application",
       kAll,
       "IfcOwnerHistory",
       [](M& m) {
         // The user is taken from the owner history the model already has, by following its
         // reference. That gives a valid entity and leaves the missing application as the only
         // reason to fail.
         const VkDAIObjectId user = m.ref(m.ownerHistory(), kOwningUser);
         return createIfcOwnerHistory(m.model(), user, {}, L"", L"NOCHANGE", nullptr, {}, {}, 0);
       },
       {},
       eNullObjectPointer},
      {"owner history without change action",
       k2x3,
       "IfcOwnerHistory",
       [](M& m) {
         // User and application are both valid. The second empty text is the change action, which
         // IFC2X3 requires.
         return createIfcOwnerHistory(m.model(), m.ref(m.ownerHistory(), kOwningUser),
                                      m.ref(m.ownerHistory(), kOwningApplication), L"", L"", nullptr, {}, {},
                                      0);
       },
       {},
       eInvalidInput},
      {"owner history without last modification",
       kFrom4,
       "IfcOwnerHistory",
       [](M& m) {
         // The same arguments as for IFC2X3. From IFC4 on the change action is optional, so the
         // call succeeds and the empty state, the empty action and the null modification date all
         // stay unset.
         return createIfcOwnerHistory(m.model(), m.ref(m.ownerHistory(), kOwningUser),
                                      m.ref(m.ownerHistory(), kOwningApplication), L"", L"", nullptr, {}, {},
                                      0);
       },
       {unset(kLastModifiedDate), unset(kChangeAction), unset(kState)}},
      {"classification reference",
       k2x3,
       "IfcClassificationReference",
       [](M& m) { return createIfcClassificationReference(m.model(), L"", L"Ss_20", L"Walls", L"d", {}); },
       {text(kItemReference, "Ss_20"), unset(kDescription)}},
      {"classification reference",
       kFrom4,
       "IfcClassificationReference",
       [](M& m) { return createIfcClassificationReference(m.model(), L"", L"Ss_20", L"Walls", L"", {}); },
       {text(kIdentification, "Ss_20"), text(kDescription, "")}},
      {"SI unit without prefix",
       kAll,
       "IfcSIUnit",
       [](M& m) { return createIfcSIUnit(m.model(), L"AREAUNIT", L"", L"SQUARE_METRE"); },
       {unset(kPrefix), text(kName, "SQUARE_METRE")}},
      {"measure without value",
       kAll,
       "IfcMeasureWithUnit",
       [](M& m) { return createIfcMeasureWithUnit(m.model(), VkRxValue(), {}); },
       {},
       eInvalidInput},
      {"measure without unit",
       kAll,
       "IfcMeasureWithUnit",
       [](M& m) {
         // The value is complete and typed, so the missing unit alone is the reason. It gives
         // eNullObjectPointer, while an empty value in the case above is reported first, as
         // eInvalidInput, although its unit is missing too.
         return createIfcMeasureWithUnit(m.model(), VkRxValue(VkDAI::TypedValue("IfcRatioMeasure", 0.3048)),
                                         {});
       },
       {},
       eNullObjectPointer},
      {"unit assignment of no units",
       kAll,
       "IfcUnitAssignment",
       [](M& m) { return createIfcUnitAssignment(m.model(), {}); },
       {},
       eInvalidInput},
      {"project named by its element",
       kAll,
       "IfcProject",
       [](M& m) {
         // The project needs its context and a unit assignment with at least one unit, as an empty
         // assignment is refused above. The empty name and long name are both stored as "" and not
         // left unset.
         return createIfcProject(m.model(), nullptr, m.nextGuid(), m.ownerHistory(), L"", L"", L"", L"",
                                 {m.context()}, createIfcUnitAssignment(m.model(), {lengthUnit(m)}));
       },
       {text(kName, ""), text(kLongName, ""), count(kRepresentationContexts, 1)}},
      {"projected CRS of empty texts",
       kFrom4,
       "IfcProjectedCRS",
       [](M& m) { return createIfcProjectedCRS(m.model(), L"", L"", L"", L"", L"", L"", {}); },
       {text(kName, ""), unset(kGeodeticDatum), unset(kMapUnit)}},
      {"map conversion without rotation and scale",
       kFrom4,
       "IfcMapConversion",
       [](M& m) {
         // The conversion needs a target system besides the source context, so the CRS is created
         // first; apart from its name its texts may be empty.
         const VkDAIObjectId crs =
             createIfcProjectedCRS(m.model(), L"EPSG:25832", L"", L"", L"", L"", L"", {});
         // The three numbers are eastings, northings and height. The three null pointers are the
         // two parts of the rotation and the scale, each left unset and not written as 1 or 0.
         return createIfcMapConversion(m.model(), m.context(), crs, 1.0, 2.0, 3.0, nullptr, nullptr, nullptr);
       },
       {real(kEastings, 1.0), unset(kXAxisAbscissa), unset(kScale)}},
  });
}

// Where a null member is optional, as with the voids of a fill area, it is skipped and the
// attribute stays unset. A style list, in contrast, checks the type of its members. The names of
// curve fonts are compared exactly, so "Dotted" gives eNotInList while "dotted" is accepted.
TEST(RelationCreatorsTest, PresentationStyles) {
  runCreatorCases({
      {"curve font names are exact",
       kAll,
       "IfcDraughtingPreDefinedCurveFont",
       [](M& m) { return createIfcDraughtingPreDefinedCurveFont(m.model(), L"Dotted"); },
       {},
       eNotInList},
      {"dotted curve font",
       kAll,
       "IfcDraughtingPreDefinedCurveFont",
       [](M& m) { return createIfcDraughtingPreDefinedCurveFont(m.model(), L"dotted"); },
       {text(kName, "dotted")}},
      {"style assignment of a symbol style",
       k2x3,
       "IfcPresentationStyleAssignment",
       [](M& m) {
         // A colour is a valid entity but not a presentation style, so the assignment has to
         // refuse it by its type.
         const VkDAIObjectId colour = createIfcColourRgb(m.model(), L"", 1, 0, 0);
         return createIfcPresentationStyleAssignment(m.model(), {colour});
       },
       {},
       eWrongEntityType},
      {"style assignment of a curve style",
       k2x3 | k4,
       "IfcPresentationStyleAssignment",
       [](M& m) {
         // The style has only a name; the empty value and the two empty ids leave out its font,
         // width and colour. That is enough for the assignment to accept it.
         return createIfcPresentationStyleAssignment(
             m.model(), {createIfcCurveStyle(m.model(), L"Edge", {}, VkRxValue(), {})});
       },
       {count(kStyles, 1)}},
      {"style assignment is gone from IFC4X3", k4x3, "",
       [](M& m) {
         // The same call as above, in the schema that no longer has the entity. The case names no
         // entity, attribute or error code.
         return createIfcPresentationStyleAssignment(
             m.model(), {createIfcCurveStyle(m.model(), L"Edge", {}, VkRxValue(), {})});
       }},
      {"styled item with an assignment",
       k4 | k4x3,
       "IfcStyledItem",
       [](M& m) {
         // Made separately, since the assignment wraps it. Passed directly, as in the next case, a
         // curve style is accepted by the styled item.
         const VkDAIObjectId curve = createIfcCurveStyle(m.model(), L"Edge", {}, VkRxValue(), {});
         const VkDAIObjectId assignment = createIfcPresentationStyleAssignment(m.model(), {curve});
         // In IFC4X3 the assignment cannot be created and its id is null. A point then takes its
         // place, so that both schemas test an entity of the wrong type; with the null id the case
         // would test a missing object instead.
         return createIfcStyledItem(m.model(), {}, {assignment.isNull() ? m.point(0, 0, 0) : assignment},
                                    L"");
       },
       {},
       eWrongEntityType},
      {"styled item without item",
       kFrom4,
       "IfcStyledItem",
       [](M& m) {
         // The item is optional and stays unset. The curve style is given directly, without an
         // assignment around it, which is the form this creator accepts.
         return createIfcStyledItem(m.model(), {},
                                    {createIfcCurveStyle(m.model(), L"Edge", {}, VkRxValue(), {})}, L"s");
       },
       {unset(kItem), count(kStyles, 1)}},
      {"rendering without colours",
       kAll,
       "IfcSurfaceStyleRendering",
       [](M& m) {
         // The reflectance method is an enumeration made through the model, so its text is set
         // after creation, before the rendering receives it.
         VkDAI::Enum method = createEnumValue(m.model(), "IfcReflectanceMethodEnum");
         method.setTextValue("FLAT");
         // Passed by address, since a null pointer is the way to leave the transparency out.
         const double transparency = 0.5;
         // Only the surface colour, the transparency and the method are given. The empty arguments
         // between them are the optional colours and highlight, which must stay unset and not turn
         // into black or zero.
         return createIfcSurfaceStyleRendering(m.model(), createIfcColourRgb(m.model(), L"", 0.5, 0.5, 0.5),
                                               &transparency, {}, {}, {}, {}, {}, {}, method);
       },
       {real(kTransparency, 0.5), unset(kDiffuseColour), unset(kSpecularHighlight),
        text(kReflectanceMethod, "FLAT")}},
      {"font model without size",
       kAll,
       "IfcTextStyleFontModel",
       [](M& m) { return createIfcTextStyleFontModel(m.model(), L"", {L"Arial"}, L"", L"", L"", {}); },
       {},
       eInvalidArgument},
      {"text literal without literal",
       kAll,
       "IfcTextLiteralWithExtent",
       [](M& m) {
         // The literal is the first text and is empty, which must give eInvalidInput. Placement,
         // path and extent are empty as well, so the result also depends on the literal being
         // tested before them.
         return createIfcTextLiteralWithExtent(m.model(), L"", {}, VkDAI::Enum(), {}, L"bottom-left");
       },
       {},
       eInvalidInput},
      {"fill area with null voids",
       kAll,
       "IfcAnnotationFillArea",
       [](M& m) {
         // The first point is repeated at the end because the boundary has to be a closed curve.
         const VkDAIObjectId outer =
             createIfcPolyline(m.model(), {m.point2D(0, 0), m.point2D(1, 0), m.point2D(0, 0)});
         // The null void is skipped, and as no void is left the attribute stays unset. An
         // arbitrary profile handles the same list differently and fails with eNullObjectPointer.
         return createIfcAnnotationFillArea(m.model(), outer, {VkDAIObjectId()});
       },
       {unset(kInnerBoundaries)}},
      {"hatching of no distance",
       kAll,
       "IfcFillAreaStyleHatching",
       [](M& m) {
         // The first 0.0 is the distance between the lines and is refused with eNegativeValue,
         // which therefore covers zero too. The curve style is valid even with an empty name, so
         // it does not cause the failure.
         return createIfcFillAreaStyleHatching(
             m.model(), createIfcCurveStyle(m.model(), L"", {}, VkRxValue(), {}), 0.0, {}, {}, 0.0);
       },
       {},
       eNegativeValue},
  });
}

#undef ROOT

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
