/*
 * Turns the "structuralAssets" and "thermalAssets" lists of a model document into property set
 * elements and hands each one, with its file id, to the caller's sink. One loop serves both
 * sections: it creates the element, wraps it in a reader, fills the members both kinds share and
 * then calls the section's own function. The reader borrows the context, the entry and the asset,
 * so it lives for one entry. Apart from the name, an absent optional member leaves the asset
 * untouched. A last function resolves the assets a material names into ids.
 */
#include <string>

#include "hv/vk_hv_material_asset.h"
#include "hv/vk_hv_model_property_data.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

using Kind = VkHvModelReadContext::Kind;
namespace P = VkHv::BuiltInParameter;
namespace S = VkHvSpecTypeId;

// Finds the number for an exact, case-sensitive name; N comes from the table, so a table can grow
// without other changes. A miss lists every accepted name: "steam" looked up in kThermalTypes
// fails with "expected one of gas, liquid, solid". No return follows the fail call, so this relies
// on fail never coming back.
template <std::size_t N>
int lookUpName(const VkHvJsonCursor& value, const std::pair<const char*, int> (&names)[N]) {
  const std::string text = value.text();
  for (const auto& [name, number] : names) {
    if (text == name) return number;
  }
  std::string known;
  for (const auto& [name, number] : names) known += (known.empty() ? "" : ", ") + std::string(name);
  value.fail("unknown value \"" + text + "\" (expected one of " + known + ")");
}

const std::pair<const char*, int> kBehaviors[] = {
    {"isotropic", VkHv::StructuralBehavior::kIsotropic},
    {"orthotropic", VkHv::StructuralBehavior::kOrthotropic},
    {"transverseIsotropic", VkHv::StructuralBehavior::kTransverseIsotropic}};
// A name added here is accepted at once and also shows up in the error text, since lookUpName
// builds both from the table.
const std::pair<const char*, int> kClasses[] = {
    {"basic", VkHv::StructuralAssetClass::kBasic}, {"generic", VkHv::StructuralAssetClass::kGeneric},
    {"metal", VkHv::StructuralAssetClass::kMetal}, {"concrete", VkHv::StructuralAssetClass::kConcrete},
    {"wood", VkHv::StructuralAssetClass::kWood},   {"liquid", VkHv::StructuralAssetClass::kLiquid},
    {"gas", VkHv::StructuralAssetClass::kGas},     {"plastic", VkHv::StructuralAssetClass::kPlastic}};
const std::pair<const char*, int> kThermalTypes[] = {{"gas", VkHv::ThermalMaterialType::kGas},
                                                     {"liquid", VkHv::ThermalMaterialType::kLiquid},
                                                     {"solid", VkHv::ThermalMaterialType::kSolid}};

// Members read as numbers of a spec, as directional values or as texts.
struct NumberMember {
  // Serves twice: as the key looked up in the entry and as the name the value is stored under in
  // the asset. Renaming it changes both.
  const char* key;
  // Dereferenced without a check, so it must point at a spec constant and not be null.
  const VkHvTypeId* spec;
};
struct ParameterMember {
  // Here the key is just the file's word. The value is stored under the parameter, so the two may
  // differ, as "source" and kAssetSource do.
  const char* key;
  P::Enum parameter;
};

class AssetReader {
 public:
  // Keeps references and copies nothing, so the context, the entry cursor and the asset must all
  // outlive the reader.
  AssetReader(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvPropertySetElement& asset)
      : m_context(context), m_entry(entry), m_asset(asset) {}

  // A missing name becomes empty text. The name is written three times, as element name, as text
  // and as parameter, and all three must stay equal.
  void readShared() {
    const VkString name = m_entry.wideText("name", VkString());
    m_asset.setElementName(name);
    m_asset.setText("name", name);
    m_asset.setParam(P::kPropertySetName, name);
    const ParameterMember texts[] = {{"description", P::kPropertySetDescription},
                                     {"keywords", P::kPropertySetKeywords},
                                     {"source", P::kAssetSource},
                                     {"sourceUrl", P::kAssetSourceUrl}};
    for (const ParameterMember& member : texts) {
      if (const auto text = m_entry.optional(member.key))
        m_asset.setParam(member.parameter, text->wideText());
    }
    // Unlike the texts above, these are stored under their file keys and not as parameters.
    for (const char* key : {"subClass", "species", "grade"}) {
      if (const auto text = m_entry.optional(key)) m_asset.setText(key, text->wideText());
    }
    if (const auto behavior = m_entry.optional("behavior"))
      m_asset.setInteger("behavior", lookUpName(*behavior, kBehaviors));
    readNumbers({{"density", &S::kMassDensity}});
    // Comes after the members above are stored. The section's own function runs later still, so
    // parameters it sets are written after the ones given here.
    if (const auto parameters = m_entry.optional("parameters"))
      m_context.readParameters(*parameters, m_asset);
  }

  // An absent member makes no call on the asset, so "not given" stays distinct from a given 0.
  void readNumbers(std::initializer_list<NumberMember> members) {
    for (const NumberMember& member : members) {
      if (const auto value = m_entry.optional(member.key))
        m_asset.setNumber(member.key, measure(*member.spec, *value));
    }
  }

  // A number (the same in every direction) or [x, y, z].
  VkGeVector3d directional(const VkHvTypeId& spec, const VkHvJsonCursor& value) const {
    // One number is measured once and spread over the axes, so a measured 12 becomes (12, 12, 12).
    if (!value.isArray()) {
      const double v = measure(spec, value);
      return VkGeVector3d(v, v, v);
    }
    // Any other length is refused before the three reads, which need exactly the indexes 0 to 2;
    // [1, 2] fails here.
    if (value.size() != 3) value.fail("expected a number or [x, y, z]");
    return VkGeVector3d(measure(spec, value.at(0)), measure(spec, value.at(1)), measure(spec, value.at(2)));
  }

  // Stores a vector even when the file gives one number, so users of the asset meet a single form.
  void readVectors(std::initializer_list<NumberMember> members) {
    for (const NumberMember& member : members) {
      if (const auto value = m_entry.optional(member.key))
        m_asset.setVector(member.key, directional(*member.spec, *value));
    }
  }

  // One spec covers all members of a call, so a member of another quantity needs a call of its
  // own.
  void readNumberParameters(std::initializer_list<ParameterMember> members, const VkHvTypeId& spec) {
    for (const ParameterMember& member : members) {
      if (const auto value = m_entry.optional(member.key))
        m_asset.setParam(member.parameter, measure(spec, *value));
    }
  }

  // Stores 1 or 0. A missing flag stores nothing and so differs from false.
  void readFlag(const char* key) {
    if (const auto value = m_entry.optional(key)) m_asset.setInteger(key, value->boolean() ? 1 : 0);
  }

  const VkHvJsonCursor& entry() const { return m_entry; }
  VkHvPropertySetElement& asset() { return m_asset; }

 private:
  double measure(const VkHvTypeId& spec, const VkHvJsonCursor& value) const {
    return m_context.measure(spec, value);
  }

  VkHvModelReadContext& m_context;
  const VkHvJsonCursor& m_entry;
  VkHvPropertySetElement& m_asset;
};

void readStructuralAsset(AssetReader& reader) {
  VkHvPropertySetElement& asset = reader.asset();
  // The class has no default here, unlike the optional members that follow.
  asset.setInteger("class", lookUpName(reader.entry()["class"], kClasses));
  reader.readVectors({{"thermalExpansionCoefficient", &S::kThermalExpansionCoefficient},
                      {"youngModulus", &S::kStress},
                      {"poissonRatio", &S::kNumber},
                      {"shearModulus", &S::kStress}});
  reader.readNumbers({{"tensileStrength", &S::kStress},
                      {"bending", &S::kStress},
                      {"compressionParallel", &S::kStress},
                      {"compressionPerpendicular", &S::kStress},
                      {"shearParallel", &S::kStress},
                      {"concreteCompression", &S::kStress},
                      {"yieldStress", &S::kStress},
                      {"shearStrengthReduction", &S::kNumber}});
  reader.readFlag("lightWeight");
  // These strengths and the modulus go to parameters, while the stresses above are stored as named
  // numbers.
  reader.readNumberParameters({{"tensionParallel", P::kTensionParallel},
                               {"tensionPerpendicular", P::kTensionPerpendicular},
                               {"averageModulus", P::kAverageModulus}},
                              S::kStress);
  // Not done with readFlag, because that stores under the file key and this value belongs in a
  // parameter.
  if (const auto treated = reader.entry().optional("thermallyTreated"))
    asset.setParam(P::kThermallyTreated, treated->boolean() ? 1 : 0);
  // The wood construction is stored as its number (0 natural, 1 glued,
  // 2 and 3 glued panels, 4 laminated veneer lumber).
  if (const auto construction = reader.entry().optional("construction"))
    asset.setParam(P::kWoodConstruction, construction->integer(0, 4));
}

void readThermalAsset(AssetReader& reader) {
  VkHvPropertySetElement& asset = reader.asset();
  asset.setInteger("type", lookUpName(reader.entry()["type"], kThermalTypes));
  reader.readNumbers({{"emissivity", &S::kNumber},
                      {"porosity", &S::kNumber},
                      {"specificHeat", &S::kSpecificHeat},
                      {"compressibility", &S::kNumber},
                      {"permeability", &S::kPermeability},
                      {"reflectivity", &S::kNumber},
                      {"electricalResistivity", &S::kElectricalResistivity},
                      {"gasViscosity", &S::kHvacViscosity},
                      {"liquidViscosity", &S::kHvacViscosity},
                      {"vaporPressure", &S::kHvacPressure}});
  reader.readFlag("transmitsLight");
  // The three directions go to three separate parameters, so readVectors does not fit. A single
  // number still works: directional repeats it, and X, Y and Z get the same value.
  if (const auto conductivity = reader.entry().optional("thermalConductivity")) {
    const VkGeVector3d xyz = reader.directional(S::kThermalConductivity, *conductivity);
    asset.setParam(P::kThermalConductivityX, xyz.x);
    asset.setParam(P::kThermalConductivityY, xyz.y);
    asset.setParam(P::kThermalConductivityZ, xyz.z);
  }
  reader.readNumberParameters({{"specificHeatOfVaporization", P::kSpecificHeatOfVaporization}},
                              S::kSpecificHeatOfVaporization);
}

// The section name, the asset kind and readOwn must belong together: readOwn fills the element
// that was created with that kind.
void readAssets(VkHvModelReadContext& context, const VkHvJsonCursor& document, const char* section,
                VkHvPropertySetElement::AssetKind kind, void (*readOwn)(AssetReader&),
                const VkHvModelObjectSink& sink) {
  const auto list = document.optional(section);
  // A document without the section simply has no such assets; that is not an error.
  if (!list) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Kept in a local because the reader holds a reference to it; a temporary cursor would be gone
    // before readShared runs.
    const VkHvJsonCursor entry = list->at(i);
    const VkSmartPtr<VkHvPropertySetElement> asset =
        VkRxObjectImpl<VkHvPropertySetElement>::createObject(kind);
    AssetReader reader(context, entry, *asset);
    reader.readShared();
    readOwn(reader);
    // Comes last, so the sink receives an asset with all its fields read, and an entry that fails
    // on the way is never passed on.
    sink(entry["id"].integer(), asset);
  }
}

}  // namespace

// The sink gets all structural assets before the first thermal one.
void vkhvReadMaterialAssets(VkHvModelReadContext& context, const VkHvJsonCursor& document,
                            const VkHvModelObjectSink& sink) {
  readAssets(context, document, "structuralAssets", VkHvPropertySetElement::AssetKind::kStructural,
             readStructuralAsset, sink);
  readAssets(context, document, "thermalAssets", VkHvPropertySetElement::AssetKind::kThermal,
             readThermalAsset, sink);
}

// Both ids are set in one call, so a missing key passes a default id for its asset. Each reference
// is limited to its own kind, which keeps a thermal asset out of the structural place.
void vkhvReadMaterialAssetIds(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                              VkHvMaterialElem& material) {
  const auto structural = entry.optional("structuralAsset");
  const auto thermal = entry.optional("thermalAsset");
  material.setAssetIds(structural ? context.refer(*structural, {Kind::kStructuralAsset}) : VkHvObjectId(),
                       thermal ? context.refer(*thermal, {Kind::kThermalAsset}) : VkHvObjectId());
}
