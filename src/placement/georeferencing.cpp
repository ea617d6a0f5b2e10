/*
 * Works out where the project lies on the map and writes that into the IFC model.
 * resolveGeoReference gathers the texts from the run's options, the project information and, if
 * need be, the site's XML definition; createGeoreferencing takes its result, computes the origin
 * offsets and writes the coordinate system with its map conversion. Offsets stay in internal
 * length units until the last step, where they are divided into the map unit. Both functions read
 * the export context, which must exist before they are called.
 */
#include "placement/georeferencing.h"

#include <cmath>

#include "dai/vk_dai_values.h"
#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_project_info.h"
#include "hv/vk_hv_units.h"
#include "ifc/creators_resources.h"
#include "ifc/parameter_getters.h"
#include "placement/geo_coordinate_system.h"
#include "placement/model_objects.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

// The name is compared with upper-case text and is also written as the prefix of the IfcSIUnit, so
// it must keep the upper-case IFC spelling.
struct SiPrefix {
  const wchar_t* name;
  int exponent;
};
const SiPrefix kSiPrefixes[] = {{L"EXA", 18},  {L"PETA", 15},  {L"TERA", 12},   {L"GIGA", 9},
                                {L"MEGA", 6},  {L"KILO", 3},   {L"HECTO", 2},   {L"DECA", 1},
                                {L"DECI", -1}, {L"CENTI", -2}, {L"MILLI", -3},  {L"MICRO", -6},
                                {L"NANO", -9}, {L"PICO", -12}, {L"FEMTO", -15}, {L"ATTO", -18}};

// The unit of the map coordinates and the metres in one of it.
struct MapUnit {
  VkDAIObjectId unit;
  double metres = 1.0;
};

VkSmartPtr<VkHvBasePoint> openBasePoint(const VkHvObjectId& id) {
  return id.openAs<VkHvBasePoint>();
}

// A name of digits only becomes "EPSG:<number>"; any other name stays.
VkString normalisedCrsName(const VkString& name) {
  if (name.left(5).iEquals(L"EPSG:")) return name;
  const VkString code = epsgCodeFromDigits(name.view());
  return code.isEmpty() ? name : code;
}

// The text of the first of the two parameters the project information has.
VkString parameterText(const VkHvElement* info, const wchar_t* name, const wchar_t* alternative) {
  VkString text;
  if (getParameterString(info, name, text)) return text;
  getParameterString(info, alternative, text);
  return text;
}

// An empty prefix gives the plain metre.
VkDAIObjectId metre(VkDAI::Model* model, const VkString& prefix) {
  return createIfcSIUnit(model, L"LENGTHUNIT", prefix, L"METRE");
}

// The map unit named by the text. Metric texts ("Metre", "Millimeters")
// give the SI metre with the prefix before the word; "inch" and "foot" give
// conversion-based units. An empty text, an unknown prefix or an unknown
// unit give the metre, so that the offsets never depend on the project's
// length unit.
MapUnit createMapUnit(VkDAI::Model* model, const VkString& text) {
  // The upper-case copy serves the search only; a conversion-based unit is named with the text as
  // given.
  VkString upper = text;
  upper.makeUpper();
  int word = upper.find(L"METRE");
  if (word == VkString::kNotFound) word = upper.find(L"METER");
  if (word != VkString::kNotFound) {
    // What stands before the word must equal a known prefix exactly; what follows it is ignored.
    // "Kilometers" leaves "KILO" and gives 1000 metres, while "Metre" leaves an empty prefix,
    // matches nothing and ends at the plain metre.
    VkString prefix = upper.left(static_cast<std::size_t>(word));
    for (const SiPrefix& known : kSiPrefixes) {
      if (prefix == known.name) return {metre(model, prefix), std::pow(10.0, known.exponent)};
    }
    return {metre(model, VkString()), 1.0};
  }
  const bool inch = text.iEquals(L"inch");
  if (!inch && !text.iEquals(L"foot")) return {metre(model, VkString()), 1.0};
  const double metresPerInternal = VkHvUnitUtils::convertFromInternalUnits(1.0, VkHvUnitTypeId::kMeters);
  // Metres per internal unit divided by inches or feet per internal unit leaves metres per inch or
  // foot, whatever the internal unit is. With feet as internal unit: 0.3048 / 12 = 0.0254 for the
  // inch, 0.3048 / 1 = 0.3048 for the foot.
  const double factor = metresPerInternal / VkHvUnitUtils::convertFromInternalUnits(
                                                1.0, inch ? VkHvUnitTypeId::kInches : VkHvUnitTypeId::kFeet);
  // The exponent 1 in first place, the length, marks the unit as a plain length.
  const VkDAIObjectId dimensions = createIfcDimensionalExponents(model, 1, 0, 0, 0, 0, 0, 0);
  const VkDAIObjectId measure = createIfcMeasureWithUnit(
      model, VkRxValue(VkDAI::TypedValue("IfcRatioMeasure", factor)), metre(model, {}));
  return {createIfcConversionBasedUnit(model, dimensions, L"LENGTHUNIT", text, measure), factor};
}

}  // namespace

void getBasePointProjectPositions(const VkHvDatabase& database, const VkGePoint3d& a, const VkGePoint3d& b,
                                  ProjectPosition& positionA, ProjectPosition& positionB) {
  // Reset first, so that an early return leaves zeros and not the caller's old values.
  positionA = ProjectPosition();
  positionB = ProjectPosition();
  const VkHvObjectId id = VkHvGeoLocation::getActiveLocationId(&database);
  const auto location = id.openAs<VkHvGeoLocation>();
  if (!location) return;
  location->getProjectPosition(a, positionA.east, positionA.north, positionA.elevation, positionA.angle);
  location->getProjectPosition(b, positionB.east, positionB.north, positionB.elevation, positionB.angle);
}

ProjectOriginOffsets getProjectOriginOffsets(const VkHvDatabase& database, int choice) {
  ProjectOriginOffsets offsets;
  const auto survey = openBasePoint(VkHvBasePoint::getSurveyPointId(&database));
  const auto base = openBasePoint(VkHvBasePoint::getProjectBasePointId(&database));
  ProjectPosition a, b;
  // Both points must open; otherwise a and b stay zero.
  if (survey && base)
    getBasePointProjectPositions(database, survey->getPosition(), base->getPosition(), a, b);
  // Set for every choice, also for those that apply no rotation.
  offsets.basePointAngle = b.angle;
  const auto takeFrom = [&offsets](const ProjectPosition& p) {
    offsets.eastings = p.east;
    offsets.northings = p.north;
    offsets.height = p.elevation;
  };
  // Choices 2 and 4 share their offsets, as do 3 and 5; within each pair only the first also sets
  // a rotation. Choice 0 falls to the default and keeps zero offsets.
  switch (choice) {
    case 1:
      takeFrom(a);
      break;
    case 2:
      takeFrom(b);
      offsets.rotation = -b.angle;
      break;
    case 4:
      takeFrom(b);
      break;
    case 3:
    case 5:
      if (survey) {
        // Turning the survey point's internal position by its angle and taking it from its shared
        // position leaves the shared position of the internal origin. A point at (10, 0) with
        // angle 90 degrees, east 500 and north 200 turns to (0, 10), which gives eastings 500 and
        // northings 190.
        VkGePoint3d q = survey->getPosition();
        q.transformBy(VkGeMatrix3d().setToRotation(a.angle, VkGeVector3d::kZAxis));
        offsets.eastings = a.east - q.x;
        offsets.northings = a.north - q.y;
        // The turn is about the Z axis and leaves heights alone, so a plain difference will do.
        offsets.height = survey->getSharedPosition().z - survey->getPosition().z;
        if (choice == 3) offsets.rotation = -a.angle;
      }
      break;
    default:
      break;
  }
  return offsets;
}

GeoReference resolveGeoReference(const VkHvDatabase& database) {
  GeoReference reference;
  const ExportContext& context = *exportContext();
  if (context.isBeforeIfc4()) return reference;
  const VkHvElementPtr info = openProjectInformation(database);
  double scale = 0.0;
  if (getParameterAsDouble(info.get(), L"ProjectGlobalPositioning.Scale", scale)) {
    // The flag tells a scale given as 1.0 from none at all; without it, createGeoreferencing
    // passes a null scale.
    reference.hasScale = true;
    reference.scale = scale;
  }
  reference.verticalDatum = parameterText(info.get(), L"IfcProjectedCRS.VerticalDatum",
                                          L"ProjectGlobalPositioning.CRSVerticalDatum");
  reference.mapProjection = parameterText(info.get(), L"IfcProjectedCRS.MapProjection",
                                          L"ProjectGlobalPositioning.CRSMapProjection");
  reference.mapZone =
      parameterText(info.get(), L"IfcProjectedCRS.MapZone", L"ProjectGlobalPositioning.CRSMapZone");
  reference.description = context.getGeoRefCrsDescription();
  reference.geodeticDatum = context.getGeoRefGeodeticDatum();
  reference.mapUnit = context.getGeoRefMapUnit();
  VkString name = context.getGeoRefEpsgCode();
  if (name.isEmpty()) {
    const auto site = openGeoSite(database, VkHvGeoLocation::getProjectLocationId(&database));
    const GeoCoordinateSystem definition = parseGeoCoordinateSystem(site.get());
    // Only a definition that carries a name supplies the code. Description and datum from the
    // options win over the definition's.
    if (!definition.name.isEmpty()) name = definition.epsgCode;
    if (reference.description.isEmpty()) reference.description = definition.description;
    if (reference.geodeticDatum.isEmpty()) reference.geodeticDatum = definition.datumId;
    reference.mapUnit = definition.axisUnit;
  }
  reference.crsName = normalisedCrsName(name);
  return reference;
}

bool createGeoreferencing(const VkHvDatabase& database, VkDAI::Model* model, const GeoReference& reference,
                          const VkDAIObjectId& modelContext, const VkArray<double>* trueNorth) {
  // Checked before anything is created, so a run without georeferencing leaves no stray unit or
  // coordinate system in the model.
  if (reference.crsName.isEmpty()) return false;
  const ProjectOriginOffsets offsets = getProjectOriginOffsets(database, exportContext()->getProjectOrigin());
  const MapUnit unit = createMapUnit(model, reference.mapUnit);
  const VkDAIObjectId crs =
      createIfcProjectedCRS(model, reference.crsName, reference.description, reference.geodeticDatum,
                            reference.verticalDatum, reference.mapProjection, reference.mapZone, unit.unit);
  // Goes through metres: 1000 feet are 304.8 m, which is 0.3048 in a kilometre map unit and 1000
  // in a foot one.
  const auto inMapUnit = [&unit](double internal) {
    return VkHvUnitUtils::convertFromInternalUnits(internal, VkHvUnitTypeId::kMeters) / unit.metres;
  };
  const bool oriented = trueNorth && trueNorth->size() >= 2;
  // The map conversion wants the project's X axis seen from the map, while true north is the map's
  // Y axis seen from the project, so the two ratios change places. North (0, 1) gives the axis (1,
  // 0); north (0.6, 0.8) gives (0.8, 0.6).
  const double abscissa = oriented ? (*trueNorth)[1] : 0.0;
  const double ordinate = oriented ? (*trueNorth)[0] : 0.0;
  // Without true north the axis goes in as null pointers, because the placeholder zeros are no
  // direction.
  createIfcMapConversion(model, modelContext, crs, inMapUnit(offsets.eastings), inMapUnit(offsets.northings),
                         inMapUnit(offsets.height), oriented ? &abscissa : nullptr,
                         oriented ? &ordinate : nullptr, reference.hasScale ? &reference.scale : nullptr);
  return true;
}

}  // namespace WQ_IFCEXPORT
