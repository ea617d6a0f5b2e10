/*
 * Writes IFC material instances and the layer, constituent and profile structures built from them.
 * Each creator describes its entity in a static table and passes it to create with the call's
 * values, matched by the position that opens each row. Instances are built from the bottom up: a
 * material, then the layer or profile that refers to it, then the set, then the usage of that set.
 * Optional numbers and flags arrive as pointers, so that null can mean "not given". The two
 * property creators look at the model's schema first and may return a null id without calling
 * create.
 */
#include "ifc/creators_materials.h"

#include <cmath>

#include "ifc/creator_table.h"
#include "ifc/instance_id_list.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

}  // namespace

VkDAIObjectId createIfcMaterial(VkDAI::Model* model, const VkString& name, const VkString& description,
                                const VkString& category) {
  // An empty name is an error, whereas an empty description or category only leaves its attribute
  // out.
  static const EntitySpec spec{kIfcMaterial,
                               {val(0, kName).required(eInvalidInput), val(1, kDescription).ifNotEmpty(),
                                val(2, kCategory).ifNotEmpty()}};
  return create(model, spec, {name, description, category});
}

VkDAIObjectId createIfcMaterialList(VkDAI::Model* model, const VkArray<VkDAIObjectId>& materials) {
  // The count and the kind are separate rules: an empty array fails the first, and an entry that
  // is no IfcMaterial fails the second.
  static const EntitySpec spec{kIfcMaterialList,
                               {refs(0, kMaterials, {kIfcMaterial}).atLeast(1, eInvalidInput)}};
  return create(model, spec, {materials});
}

VkDAIObjectId createIfcMaterialLayer(VkDAI::Model* model, const VkDAIObjectId& material,
                                     double layerThickness, const bool* isVentilated, const VkString& name,
                                     const VkString& description, const VkString& category,
                                     const int* priority) {
  // A null isVentilated and a pointer to false are different inputs: the first gives no value, the
  // second states that the layer is not ventilated. The same holds for priority, where a pointer
  // to 0 is a given value.
  static const EntitySpec spec{
      kIfcMaterialLayer,
      {optRef(0, kMaterial, {kIfcMaterial}), val(1, kLayerThickness), val(2, kIsVentilated),
       val(3, kName).ifNotEmpty(), val(4, kDescription).ifNotEmpty(), val(5, kCategory).ifNotEmpty(),
       val(6, kPriority)}};
  return create(model, spec, {material, layerThickness, isVentilated, name, description, category, priority});
}

VkDAIObjectId createIfcMaterialLayerSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& layers,
                                        const VkString& layerSetName, const VkString& description) {
  // The order of the array is the order of the layers in the build-up, so callers must not sort
  // it. The set name has no ifNotEmpty rule, unlike the description.
  static const EntitySpec spec{kIfcMaterialLayerSet,
                               {refs(0, kMaterialLayers, {kIfcMaterialLayer}), val(1, kLayerSetName),
                                val(2, kDescription).ifNotEmpty()}};
  return create(model, spec, {layers, layerSetName, description});
}

VkDAIObjectId createIfcMaterialLayerSetUsage(VkDAI::Model* model, const VkDAIObjectId& layerSet,
                                             int layerSetDirection, int directionSense,
                                             double offsetFromReferenceLine) {
  static const EntitySpec spec{kIfcMaterialLayerSetUsage,
                               {ref(0, kForLayerSet, {kIfcMaterialLayerSet}), val(1, kLayerSetDirection),
                                val(2, kDirectionSense), val(3, kOffsetFromReferenceLine)}};
  // Indexed directly by layerSetDirection, so the range test below has to match the three entries:
  // 2 gives AXIS3, and 3 must not reach the array.
  static const char* const kAxes[] = {"AXIS1", "AXIS2", "AXIS3"};
  // Another direction leaves the required attribute without value, which refuses the usage.
  const char* direction = layerSetDirection >= 0 && layerSetDirection <= 2 ? kAxes[layerSetDirection] : "";
  // No value is refused here, in contrast to the direction: 0 gives POSITIVE, while 1, 2 and -1
  // all give NEGATIVE.
  const char* sense = directionSense == 0 ? "POSITIVE" : "NEGATIVE";
  return create(model, spec, {layerSet, direction, sense, offsetFromReferenceLine});
}

VkDAIObjectId createIfcMaterialConstituent(VkDAI::Model* model, const VkDAIObjectId& material,
                                           const VkString& name, const VkString& description,
                                           const double* fraction, const VkString& category) {
  // The texts have no ifNotEmpty rule, unlike those of a layer or profile. A null fraction means
  // that none is given, which differs from a fraction of 0.
  static const EntitySpec spec{kIfcMaterialConstituent,
                               {optRef(0, kMaterial, {kIfcMaterial}), val(1, kName), val(2, kDescription),
                                val(3, kFraction), val(4, kCategory)}};
  return create(model, spec, {material, name, description, fraction, category});
}

VkDAIObjectId createIfcMaterialConstituentSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& constituents,
                                              const VkString& name, const VkString& description) {
  static const EntitySpec spec{
      kIfcMaterialConstituentSet,
      {refs(0, kMaterialConstituents, {kIfcMaterialConstituent}), val(1, kName), val(2, kDescription)}};
  return create(model, spec, {constituents, name, description});
}

VkDAIObjectId createIfcMaterialProfile(VkDAI::Model* model, const VkDAIObjectId& profile,
                                       const VkString& name, const VkString& description,
                                       const VkDAIObjectId& material, const double* priority,
                                       const VkString& category) {
  // The rows are not in argument order: material is the second row but reads position 3. Moving a
  // row is harmless to this matching; moving a value in the braced list is not.
  static const EntitySpec spec{
      kIfcMaterialProfile,
      {ref(0, kProfile, {kIfcProfileDef}), optRef(3, kMaterial, {kIfcMaterial}), val(1, kName).ifNotEmpty(),
       val(2, kDescription).ifNotEmpty(), val(4, kPriority), val(5, kCategory).ifNotEmpty()}};
  // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. The 0 used for a null priority
  // is only a filler and is not passed on.
  const int rounded = priority ? static_cast<int>(std::lround(*priority)) : 0;
  // Passing the address only when a priority was given keeps "none" apart from a real 0. The local
  // stays alive until create has returned.
  return create(model, spec, {profile, name, description, material, priority ? &rounded : nullptr, category});
}

VkDAIObjectId createIfcMaterialProfileSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& profiles,
                                          const VkString& name, const VkString& description,
                                          const VkDAIObjectId& compositeProfile) {
  // The composite profile may be null; it reads position 3, after the two texts.
  static const EntitySpec spec{kIfcMaterialProfileSet,
                               {refs(0, kMaterialProfiles, {kIfcMaterialProfile}),
                                optRef(3, kCompositeProfile, {kIfcCompositeProfileDef}),
                                val(1, kName).ifNotEmpty(), val(2, kDescription).ifNotEmpty()}};
  return create(model, spec, {profiles, name, description, compositeProfile});
}

VkDAIObjectId createIfcMaterialProfileSetUsage(VkDAI::Model* model, const VkDAIObjectId& profileSet,
                                               const int* cardinalPoint, const double* referenceExtent) {
  // Both settings are pointers, so a usage can be written with the profile set alone.
  static const EntitySpec spec{
      kIfcMaterialProfileSetUsage,
      {ref(0, kForProfileSet, {kIfcMaterialProfileSet}), val(1, kCardinalPoint), val(2, kReferenceExtent)}};
  return create(model, spec, {profileSet, cardinalPoint, referenceExtent});
}

VkDAIObjectId createIfcMaterialProperties(VkDAI::Model* model, const VkDAIObjectId& material,
                                          const std::set<VkDAIObjectId>& properties,
                                          const VkString& description, const VkString& name) {
  // The material is a plain value row, so this table does not restrict its kind. Description comes
  // before name in the values, hence positions 1 and 2.
  static const EntitySpec spec{kIfcMaterialProperties,
                               {val(0, kProperties), val(2, kName).ifNotEmpty(),
                                val(1, kDescription).ifNotEmpty(), val(3, kMaterial)}};
  // Tested before create, so nothing is added to the model. The caller gets a null id instead of
  // an exception and has to check for it.
  if (schemaOf(*model) == kIfc2x3) return VkDAIObjectId();
  // The set holds each id once and in ascending order, so the list has no duplicates and does not
  // depend on insertion order.
  return create(model, spec, {toIdList(properties), description, name, material});
}

VkDAIObjectId createIfcExtendedMaterialProperties(VkDAI::Model* model, const VkDAIObjectId& material,
                                                  const std::set<VkDAIObjectId>& properties,
                                                  const VkString& description, const VkString& name) {
  static const EntitySpec spec{
      kIfcExtendedMaterialProperties,
      {val(0, kExtendedProperties), val(2, kName), val(1, kDescription).ifNotEmpty(), val(3, kMaterial)}};
  // The schema test is the opposite of the one in createIfcMaterialProperties, so for a given
  // model at most one of the two writes. An empty name also ends here, while the other creator
  // merely leaves the name out.
  if (schemaOf(*model) != kIfc2x3 || name.isEmpty()) return VkDAIObjectId();
  return create(model, spec, {toIdList(properties), description, name, material});
}

}  // namespace WQ_IFCEXPORT
