/*
 * Builds a database from a JSON model document given as text or as a file. Both entry points check
 * the size, and readModel then turns away what does not begin like JSON, parses the rest and runs
 * one ModelReader over it. The reader declares the ids of the whole file first, so that a section
 * may refer to one further down, and then gathers new objects under their handles section by
 * section. They join the database together at the end, once circular references have been refused.
 * Errors leave as VkError with the source name put in front.
 */
#include "hv/vk_hv_model_reader.h"
#include "hv/vk_hv_stairs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <set>
#include <thread>
#include <vector>

#include "hv/vk_hv_annotation_types.h"
#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_category_elem.h"
#include "hv/vk_hv_design_option.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_geometry_source.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_handle_map.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_json_cursor.h"
#include "hv/vk_hv_level.h"
#include "hv/vk_hv_material.h"
#include "hv/vk_hv_mep.h"
#include "hv/vk_hv_model_annotations.h"
#include "hv/vk_hv_model_drawing.h"
#include "hv/vk_hv_model_elements.h"
#include "hv/vk_hv_model_links.h"
#include "hv/vk_hv_model_mep.h"
#include "hv/vk_hv_model_names.h"
#include "hv/vk_hv_model_property_data.h"
#include "hv/vk_hv_model_read_context.h"
#include "hv/vk_hv_model_solids_ahead.h"
#include "hv/vk_hv_pen_widths.h"
#include "hv/vk_hv_phase.h"
#include "hv/vk_hv_project_info.h"
#include "hv/vk_hv_spec_units.h"
#include "hv/vk_hv_units.h"
#include "hv/vk_hv_view.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"

namespace {
using Kind = VkHvModelReadContext::Kind;
namespace C = VkHv::BuiltInCategory;
namespace P = VkHv::BuiltInParameter;

template <class T>
using Named = VkHvNamed<T>;

// A spec, unit or symbol type id named in the file: "<prefix>:<name>-1.0.0",
// accepted when the database knows it.
const VkHvTypeId* specNamed(const std::string& name) {
  namespace S = VkHvSpecTypeId;
  // The table holds pointers to the shared ids rather than copies, so a pointer found here
  // outlives the call.
  static const VkHvTypeId* const specs[] = {&S::kCustom,
                                            &S::kNumber,
                                            &S::kLength,
                                            &S::kArea,
                                            &S::kVolume,
                                            &S::kAngle,
                                            &S::kSlope,
                                            &S::kForce,
                                            &S::kStress,
                                            &S::kMassDensity,
                                            &S::kHvacTemperature,
                                            &S::kHvacPressure,
                                            &S::kHvacPower,
                                            &S::kAirFlow,
                                            &S::kCurrency,
                                            &S::kThermalConductivity,
                                            &S::kThermalExpansionCoefficient,
                                            &S::kSpecificHeat,
                                            &S::kSpecificHeatOfVaporization,
                                            &S::kPermeability,
                                            &S::kElectricalResistivity,
                                            &S::kHeatTransferCoefficient,
                                            &S::kMass,
                                            &S::kCurrent,
                                            &S::kElectricalPotential,
                                            &S::kIlluminance,
                                            &S::kLuminousFlux,
                                            &S::kLuminousIntensity,
                                            &S::kMomentOfInertia,
                                            &S::kPipingMassPerTime,
                                            &S::kAngularSpeed,
                                            &S::kEfficacy,
                                            &S::kWattage,
                                            &S::kHvacVelocity,
                                            &S::kHvacFriction,
                                            &S::kLinearForce,
                                            &S::kAreaForce,
                                            &S::kString,
                                            &S::kBoolean,
                                            &S::kInteger,
                                            &S::Reference::kMaterial,
                                            &S::Reference::kElement};
  for (const VkHvTypeId* spec : specs) {
    if (spec->name() == name.c_str()) return spec;
  }
  // Null from here means the name is unknown; specOf and readDisplayUnits both test for it and
  // fail on the value that gave the name.
  return vkhvFindFurtherSpecType(name);
}

// Relies on fail throwing: the line after it dereferences the pointer without another test.
VkHvTypeId specOf(const VkHvJsonCursor& value) {
  const VkHvTypeId* spec = specNamed(value.text());
  if (!spec) value.fail("unknown spec \"" + value.text() + "\"");
  return *spec;
}

// The file gives the bare name, which is completed to a full id before the check: "meters" becomes
// "unit:meters-1.0.0". An id the unit table does not hold is refused on the value's path.
VkHvTypeId unitOf(const VkHvJsonCursor& value) {
  const VkHvTypeId unit(VkAnsiString(("unit:" + value.text() + "-1.0.0").c_str()));
  if (!VkHvUnitUtils::isValidUnit(unit)) value.fail("unknown unit \"" + value.text() + "\"");
  return unit;
}

// The chosen storage also decides the spec of a parameter whose entry names none, see
// readParameterDefinition.
const Named<VkHv::StorageType::Enum> kStorages[] = {{"integer", VkHv::StorageType::kInteger},
                                                    {"double", VkHv::StorageType::kDouble},
                                                    {"text", VkHv::StorageType::kString},
                                                    {"elementId", VkHv::StorageType::kElementId}};

// A parameter without a "group" goes under "data".
const Named<const VkHvTypeId*> kGroups[] = {{"identityData", &VkHvGroupTypeId::kIdentityData},
                                            {"constraints", &VkHvGroupTypeId::kConstraints},
                                            {"dimensions", &VkHvGroupTypeId::kDimensions},
                                            {"construction", &VkHvGroupTypeId::kConstruction},
                                            {"materials", &VkHvGroupTypeId::kMaterials},
                                            {"structural", &VkHvGroupTypeId::kStructural},
                                            {"phasing", &VkHvGroupTypeId::kPhasing},
                                            {"general", &VkHvGroupTypeId::kGeneral},
                                            {"ifc", &VkHvGroupTypeId::kIfc},
                                            {"data", &VkHvGroupTypeId::kData}};

// These are the texts a layer's "function" may hold; a type's own "function" is looked up in
// kWallFunctions instead.
const Named<int> kLayerFunctions[] = {{"structure", VkHvCompoundStructureLayer::kStructure},
                                      {"substrate", VkHvCompoundStructureLayer::kSubstrate},
                                      {"insulation", VkHvCompoundStructureLayer::kInsulation},
                                      {"membrane", VkHvCompoundStructureLayer::kMembrane},
                                      {"finish1", VkHvCompoundStructureLayer::kFinish1},
                                      {"finish2", VkHvCompoundStructureLayer::kFinish2}};

const Named<int> kWallFunctions[] = {
    {"interior", VkHvWallType::kInterior},     {"exterior", VkHvWallType::kExterior},
    {"foundation", VkHvWallType::kFoundation}, {"retaining", VkHvWallType::kRetaining},
    {"soffit", VkHvWallType::kSoffit},         {"coreShaft", VkHvWallType::kCoreShaft}};

// The kind decides more than the view type: readView also picks the class of the view object by
// it. Elevation, section and drafting views share the plain view class.
const Named<int> kViewTypes[] = {
    {"floorPlan", VkHv::ViewType::kFloorPlan}, {"ceilingPlan", VkHv::ViewType::kCeilingPlan},
    {"elevation", VkHv::ViewType::kElevation}, {"3d", VkHv::ViewType::kThreeD},
    {"section", VkHv::ViewType::kSection},     {"schedule", VkHv::ViewType::kSchedule},
    {"drafting", VkHv::ViewType::kDrafting}};

// A view without a "detailLevel" is read as medium.
const Named<int> kDetailLevels[] = {{"coarse", VkHv::DetailLevel::kCoarse},
                                    {"medium", VkHv::DetailLevel::kMedium},
                                    {"fine", VkHv::DetailLevel::kFine}};

// FNV-1a, for a database identity that follows from the project's texts.
std::uint64_t fnv1a(std::string_view text, std::uint64_t seed) {
  // The seed stands where FNV-1a has its fixed offset basis, so the result of one call can seed
  // the next; readProject chains two calls that way.
  std::uint64_t h = seed;
  // The loop variable is unsigned so that bytes above 127 (any non-ASCII UTF-8 text) enter as 128
  // to 255 and not sign-extended, which would change the hash between platforms. The product wraps
  // modulo 2^64, as the algorithm requires.
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Reads one document in a single call of read(). The database and the context are null until
// read() makes them, so the private methods depend on being called from there and in its order.
class ModelReader {
 public:
  // Keeps a reference to the document and a cursor into it, so the document must outlive the
  // reader.
  ModelReader(const VkHvJsonDocument& document, unsigned solidThreads)
      : m_document(document), m_root(document), m_solidThreads(solidThreads) {}

  // The order of the steps matters: units before the first length, ids before the first reference,
  // parameter definitions before values stored under their names, and types before the elements
  // that use them. A failure throws out of here, and the unfinished database is dropped with the
  // reader.
  VkHvDatabasePtr read() {
    m_root.object();
    const VkHvJsonCursor version = m_root["version"];
    // Checked before the rest of the content, so that a file of another format is refused for its
    // version and not for some member this reader does not expect.
    if (version.integer() != kVkHvModelFormatVersion) {
      version.fail("unsupported format version " + std::to_string(version.integer()) +
                   " (this reader reads " + std::to_string(kVkHvModelFormatVersion) + ")");
    }
    const auto project = m_root.optional("project");
    const std::string kind = project ? project->text("kind", "project") : "project";
    // Dereferencing the project is sound here: without one the kind is "project", which passes the
    // test.
    if (kind != "project" && kind != "family") (*project)["kind"].fail("expected \"project\" or \"family\"");
    // The flag is true for a project and false for a family.
    m_db = VkHvDatabase::createObject(kind == "project");
    // The context keeps a reference to the database, so the database has to exist first.
    m_context = std::make_unique<VkHvModelReadContext>(*m_db);
    m_context->readUnits(m_root["units"]);
    // Comes before the sections are read so that refer can check the kind of an id whose object
    // has not been made yet. It also lets newHandle give out handles beyond the ids of the file
    // from here on.
    declareIds();
    forEach("categories", [&](const VkHvJsonCursor& e) { readCategory(e); });
    // Waits for the whole section, since a parent may stand after its child in the file.
    refuseCategoryCycles();
    forEach("parameters", [&](const VkHvJsonCursor& e) { readParameterDefinition(e); });
    forEach("materials", [&](const VkHvJsonCursor& e) { readMaterial(e); });
    forEach("linePatterns",
            [&](const VkHvJsonCursor& e) { keep(handleOf(e), vkhvReadLinePattern(*m_context, e)); });
    forEach("fillPatterns",
            [&](const VkHvJsonCursor& e) { keep(handleOf(e), vkhvReadFillPattern(*m_context, e)); });
    vkhvReadMaterialAssets(*m_context, m_root,
                           [this](VkHvHandle h, const VkHvElementPtr& e) { keep(h, e.get()); });
    forEach("levels", [&](const VkHvJsonCursor& e) { readLevel(e); });
    readPhases();
    forEach("designOptions", [&](const VkHvJsonCursor& e) { readOptionSet(e); });
    forEach("views", [&](const VkHvJsonCursor& e) { readView(e); });
    forEach("families", [&](const VkHvJsonCursor& e) { readFamily(e); });
    // Runs once the types of all families are complete, as a circle may pass through several
    // families, and before the first element is read.
    refuseSymbolCycles();
    readElements();
    m_context->runDeferred();
    // Needs the hosts, members and super instances that readElements has set on the elements.
    refuseElementCycles();
    readProject(project);
    addAll();
    return m_db;
  }

 private:
  // Passes the entries on without their index, for the readers that have no need of it.
  template <class F>
  void forEach(const char* section, F&& read) const {
    forEachIndexed(section, [&](const VkHvJsonCursor& entry, std::uint32_t) { read(entry); });
  }
  template <class F>
  void forEachIndexed(const char* section, F&& read) const {
    // An absent section is read like an empty one. One that is present but no array fails on the
    // call of size().
    const auto list = m_root.optional(section);
    if (!list) return;
    for (std::uint32_t i = 0; i < list->size(); ++i) read(list->at(i), i);
  }

  // Goes through the sections twice: first to count the entries, then to declare their ids with
  // their kinds. The ids share one number space across sections, so a level and a wall cannot both
  // be 7; the second one declared is refused on its "id".
  void declareIds() {
    const std::pair<const char*, Kind> sections[] = {{"categories", Kind::kCategory},
                                                     {"parameters", Kind::kParameter},
                                                     {"materials", Kind::kMaterial},
                                                     {"linePatterns", Kind::kLinePattern},
                                                     {"fillPatterns", Kind::kFillPattern},
                                                     {"levels", Kind::kLevel},
                                                     {"phases", Kind::kPhase},
                                                     {"designOptions", Kind::kOptionSet},
                                                     {"views", Kind::kView},
                                                     {"families", Kind::kFamily},
                                                     {"elements", Kind::kElement},
                                                     {"structuralAssets", Kind::kStructuralAsset},
                                                     {"thermalAssets", Kind::kThermalAsset}};
    // Counts top-level entries, not the types within families or the options within option sets.
    // It is a reservation and not a limit, so a low figure costs some growth and nothing else.
    std::size_t count = 0;
    for (const auto& entry : sections) {
      const auto list = m_root.optional(entry.first);
      // A section that is no array counts as nothing here and is refused by forEach in the second
      // pass.
      if (list && list->isArray()) count += list->size();
    }
    // Room for them all at once, rather than growing by rehashing.
    m_context->expectIds(count);
    m_objects.reserve(count);
    m_order.reserve(count);
    m_db->expectObjects(count);
    for (const auto& entry : sections) {
      // A plain variable: clang before 16 cannot capture a structured binding in a lambda.
      const Kind kind = entry.second;
      forEach(entry.first, [&](const VkHvJsonCursor& e) {
        m_context->declare(e["id"], kind);
        // Types sit inside their family but take part in the same number space, and are declared
        // under a kind of their own so that a reference can ask for a type and not get a family.
        if (kind == Kind::kFamily) {
          if (const auto types = e.optional("types")) {
            for (std::size_t i = 0; i < types->size(); ++i)
              m_context->declare(types->at(i)["id"], Kind::kType);
          }
        }
        if (kind == Kind::kOptionSet) {
          // Unlike the "types" of a family, the "options" of a set are required, so they are
          // fetched without a test.
          const VkHvJsonCursor options = e["options"];
          for (std::size_t i = 0; i < options.size(); ++i)
            m_context->declare(options.at(i)["id"], Kind::kOption);
        }
      });
    }
  }

  // A new object under a handle, added to the database once the whole file is read.
  template <class T, class... Args>
  VkSmartPtr<T> make(VkHvHandle handle, Args&&... args) {
    // The object is registered before its fields are read, so it can be found by its handle while
    // it is still being filled. The returned pointer shares ownership with m_order.
    VkSmartPtr<T> object = VkRxObjectImpl<T>::createObject(std::forward<Args>(args)...);
    keep(handle, object.get());
    return object;
  }
  void keep(VkHvHandle handle, const VkHvElementPtr& element) { keep(handle, element.get()); }
  void keep(VkHvHandle handle, VkHvElement* element) {
    // This is the owning entry. The constructor has to take a reference of its own, because the
    // caller may still hold a smart pointer to the same object.
    m_order.emplace_back(handle, VkHvElementPtr(element));
    // A bare pointer for lookups by handle, valid as long as m_order keeps the object.
    m_objects.emplace(handle, element);
  }
  // Needs no range check: declareIds has already refused ids that are not positive integers within
  // the limit.
  VkHvHandle handleOf(const VkHvJsonCursor& entry) const { return entry["id"].integer(); }
  // With false the database is asked for an id it already has and may answer with a null one; with
  // true, as for handles of the file, an id is given for an object that joins later.
  VkHvObjectId categoryId(C::Enum category) const { return m_db->getObjectId(category, false); }

  void readCategory(const VkHvJsonCursor& entry) {
    auto category = make<VkHvCategoryElem>(handleOf(entry));
    category->setElementName(entry["name"].wideText());
    // The parent may be a built-in category or one of the file, also one further down, since its
    // id is already declared.
    if (const auto parent = entry.optional("parent"))
      category->setParentCategoryId(m_context->category(*parent));
    if (const auto material = entry.optional("material")) {
      category->setMaterialId(m_context->refer(*material, {Kind::kMaterial}));
    }
    vkhvReadCategoryLineStyle(*m_context, entry, *category);
  }

  // A category that is its own ancestor would make every walk up the
  // category tree endless: refused on its "parent".
  void refuseCategoryCycles() const {
    // Walks from each category up through its parents. The walk ends at a category without a
    // parent or at one that the file did not declare.
    forEach("categories", [&](const VkHvJsonCursor& entry) {
      const VkHvHandle self = handleOf(entry);
      std::set<VkHvHandle> seen{self};
      for (VkHvHandle at = self;;) {
        VkHvElement* const* found = m_objects.find(at);
        const auto* category = found ? VkHvCategoryElem::cast(*found).get() : nullptr;
        if (!category || category->getParentCategoryId().isNull()) break;
        at = category->getParentCategoryId().getHandle();
        if (at == self) entry["parent"].fail("the category is its own ancestor");
        // Ends the walk in a circle that does not pass through the starting category. With 5 under
        // 6, 6 under 7 and 7 under 6, the walk from 5 visits 6 and 7, meets 6 again and stops
        // here; the walk from 6 comes back to 6 and is refused on the "parent" of 6.
        if (!seen.insert(at).second) break;
      }
    });
  }

  void readParameterDefinition(const VkHvJsonCursor& entry) {
    const VkHv::StorageType::Enum storage = vkhvValueNamed(entry["storage"], kStorages);
    // The spec for an entry that names none follows its storage: a "double" becomes a plain
    // number, a "text" a string, and an "elementId" a reference to an element.
    const VkHvTypeId fallbackSpec = storage == VkHv::StorageType::kInteger  ? VkHvSpecTypeId::kInteger
                                    : storage == VkHv::StorageType::kDouble ? VkHvSpecTypeId::kNumber
                                    : storage == VkHv::StorageType::kString
                                        ? VkHvSpecTypeId::kString
                                        : VkHvSpecTypeId::Reference::kElement;
    const auto spec = entry.optional("spec");
    const VkHvTypeId* group = vkhvValueNamed(entry, "group", kGroups, &VkHvGroupTypeId::kData);
    const VkHvJsonCursor name = entry["name"];
    const VkHvParamDef def(name.wideText(), storage, spec ? specOf(*spec) : fallbackSpec, *group,
                           VkHvTypeId(), entry.boolean("visible", true));
    const VkHvHandle handle = handleOf(entry);
    // Makes the name known to the context, so that the "parameters" of entries read after this can
    // use it. The same definition is then kept as an element under the declared handle.
    m_context->defineParameter(name, handle, def);
    make<VkHvParamElem>(handle, def);
  }

  void readMaterial(const VkHvJsonCursor& entry) {
    auto material = make<VkHvMaterialElem>(handleOf(entry));
    material->setCategoryId(categoryId(C::kMaterials));
    vkhvReadCommonFields(*m_context, entry, *material);
    VkHvMaterial& appearance = material->material();
    // The appearance has a name of its own, copied from the element; the copy therefore has to
    // come after the common fields.
    appearance.setName(material->getElementName());
    if (const auto color = entry.optional("color")) appearance.setColor(vkhvReadColor(*color));
    if (const auto t = entry.optional("transparency")) appearance.setTransparency(t->integer(0, 100));
    if (const auto s = entry.optional("shininess")) appearance.setShininess(s->integer(0, 128));
    if (const auto s = entry.optional("smoothness")) appearance.setSmoothness(s->integer(0, 100));
    appearance.setCategory(entry.wideText("materialCategory", VkString()));
    appearance.setMaterialClass(entry.wideText("materialClass", VkString()));
    vkhvReadMaterialAssetIds(*m_context, entry, *material);
  }

  // The pen-width table, which every model has.
  void readLineWeights() {
    // This handle is drawn after those of the category styles, see addAll.
    const VkHvHandle handle = m_context->newHandle();
    keep(handle, vkhvReadLineWeights(*m_context, m_root.optional("lineWeights")));
    // The id is made from the handle, because the table itself joins the database a little later,
    // in the loop of addAll.
    m_db->appInfo<VkHvPenWidthTableInfo>(VkHv::ManagerType::kPenWidthTableInfo)
        ->setPenWidthTableElemId(m_db->getObjectId(handle, true));
  }

  void readLevel(const VkHvJsonCursor& entry) {
    auto level = make<VkHvLevel>(handleOf(entry));
    level->setCategoryId(categoryId(C::kLevels));
    vkhvReadCommonFields(*m_context, entry, *level);
    level->setElevation(m_context->length(entry["elevation"]));
    // A level counts as a building storey unless the file says otherwise, while its elevation has
    // no default and must be given.
    level->setIsBuildingStory(entry.boolean("buildingStorey", true));
  }

  void readPhases() {
    const auto phases = m_root.optional("phases");
    // Without the section no phase list is made or registered; an empty array does make an empty
    // list.
    if (!phases) return;
    // A new handle can be drawn here, although the elements are still unread, because declareIds
    // has already seen their ids.
    auto list = make<VkHvAllProjectPhases>(m_context->newHandle());
    for (std::size_t i = 0; i < phases->size(); ++i) {
      const VkHvJsonCursor entry = phases->at(i);
      auto phase = make<VkHvPhase>(handleOf(entry));
      phase->setElementName(entry["name"].wideText());
      // The phases enter the list in file order. Their ids are asked for with true since the
      // phases are not in the database yet.
      list->appendPhase(m_db->getObjectId(handleOf(entry), true));
    }
    // Registration by object id has to wait until the list is added, so the pointer is noted for
    // addAll.
    m_unique.emplace_back(VkHv::UniqueElementType::kAllProjectPhases, list.get());
  }

  void readOptionSet(const VkHvJsonCursor& entry) {
    const VkHvHandle setHandle = handleOf(entry);
    auto set = make<VkHvDesignOptionSet>(setHandle);
    set->setElementName(entry["name"].wideText());
    const VkHvJsonCursor options = entry["options"];
    // An empty set is refused at the "options" array, before an option is read.
    if (options.size() == 0) options.fail("a design option set needs an option");
    for (std::size_t i = 0; i < options.size(); ++i) {
      const VkHvJsonCursor o = options.at(i);
      auto option = make<VkHvDesignOption>(handleOf(o));
      option->setElementName(o["name"].wideText());
      // Set and option point at each other by id, which works before either is in the database
      // because both handles are known.
      option->setOptionSetId(m_db->getObjectId(setHandle, true));
      set->addOption(m_db->getObjectId(handleOf(o), true), o.boolean("main", false));
    }
    m_optionSets.push_back(m_db->getObjectId(setHandle, true));
  }

  void readView(const VkHvJsonCursor& entry) {
    const int type = vkhvValueNamed(entry["kind"], kViewTypes);
    const VkHvHandle handle = handleOf(entry);
    // The class has to be settled before the object is made, as the casts further down decide by
    // it which members are read. A schedule, for example, gets its content read and a plan its
    // level.
    VkSmartPtr<VkHvDBView> view;
    if (type == VkHv::ViewType::kFloorPlan || type == VkHv::ViewType::kCeilingPlan) {
      view = make<VkHvDBViewPlan>(handle);
    } else if (type == VkHv::ViewType::kThreeD) {
      view = make<VkHvDBView3d>(handle);
    } else if (type == VkHv::ViewType::kSchedule) {
      view = make<VkHvDBViewSchedule>(handle);
    } else {
      view = make<VkHvDBView>(handle);
    }
    view->setCategoryId(categoryId(C::kViews));
    vkhvReadCommonFields(*m_context, entry, *view);
    view->setViewType(type);
    view->setDetailLevel(
        vkhvValueNamed(entry, "detailLevel", kDetailLevels, static_cast<int>(VkHv::DetailLevel::kMedium)));
    view->setIsTemplate(entry.boolean("template", false));
    if (const auto hidden = entry.optional("hiddenCategories")) {
      for (std::size_t i = 0; i < hidden->size(); ++i)
        view->hideCategory(m_context->category(hidden->at(i)).getHandle());
    }
    if (const auto hidden = entry.optional("hiddenElements")) {
      for (std::size_t i = 0; i < hidden->size(); ++i)
        view->hideElement(m_context->refer(hidden->at(i), {Kind::kElement}));
    }
    if (const auto phase = entry.optional("phase"))
      view->setParam(P::kViewPhase, m_context->refer(*phase, {Kind::kPhase}));
    if (auto* view3d = VkHvDBView3d::cast(view.get()).get()) {
      if (const auto box = entry.optional("sectionBox")) {
        const VkGePoint3d low = m_context->point3((*box)["min"]);
        const VkHvJsonCursor maxCursor = (*box)["max"];
        const VkGePoint3d high = m_context->point3(maxCursor);
        // Compares axis by axis and fails on "max". Equal values pass: a minimum of [0, 0, 3] with
        // a maximum of [5, 5, 2] is refused for its z, while [5, 5, 3] is accepted.
        if (high.x < low.x || high.y < low.y || high.z < low.z) maxCursor.fail("below the minimum");
        view3d->setSectionBox(VkGeExtents3d(low, high), box->boolean("active", true));
      }
    } else if (entry.has("sectionBox")) {
      // A section box on another kind of view is an error and not ignored, so that the file does
      // not seem to say something the model lacks.
      entry["sectionBox"].fail("only 3d views have a section box");
    }
    if (auto* schedule = VkHvDBViewSchedule::cast(view.get()).get())
      vkhvReadScheduleContent(*m_context, entry, *schedule);
    if (VkHvDBViewPlan::cast(view.get())) {
      // A plan must name its level; leaving it out fails here.
      const VkHvObjectId level = m_context->refer(entry["level"], {Kind::kLevel});
      view->setLevelId(level);
      // Both are ids made ahead of the objects. addAll enters the pair in the tracking of plan
      // views by level.
      m_planViews.emplace_back(level, m_db->getObjectId(handle, true));
    }
    vkhvReadViewDrawing(*m_context, entry, *view);
  }

  void readFamily(const VkHvJsonCursor& entry) {
    const VkHvHandle familyHandle = handleOf(entry);
    auto family = make<VkHvFamily>(familyHandle);
    vkhvReadCommonFields(*m_context, entry, *family);
    // The kind steers makeType: types of a loadable family become family symbols by default, those
    // of a system family get a class that follows from the category.
    const std::string kind = entry.text("kind", "loadable");
    if (kind != "loadable" && kind != "system") entry["kind"].fail("expected \"loadable\" or \"system\"");
    family->setIsModel(entry.boolean("isModel", true));
    const auto types = entry.optional("types");
    if (!types) return;
    for (std::size_t i = 0; i < types->size(); ++i) {
      const VkHvJsonCursor t = types->at(i);
      // Uses the category of the family, so the family's common fields have to be read before its
      // types.
      VkSmartPtr<VkHvSymbol> type = makeType(t, kind == "loadable", family->getHeaderCategoryId());
      // The type is given its family's category and the link to its family before its own fields
      // are read.
      type->setCategoryId(family->getHeaderCategoryId());
      type->setFamilyId(m_db->getObjectId(familyHandle, true));
      vkhvReadCommonFields(*m_context, t, *type);
      readTypeFields(t, *type);
    }
  }

  // A type that shows itself through instance items would have endless
  // geometry: refused on the "symbol" that closes the circle.
  void refuseSymbolCycles() const {
    // An edge runs from a type to the symbol that one of its instance items shows. If type 10
    // shows 11 and 11 shows 10, the two edges form a circle. The place stored with an edge leads
    // back to the item in the file.
    VkHvLinkGraph shows;
    forEachIndexed("families", [&](const VkHvJsonCursor& family, std::uint32_t f) {
      const auto types = family.optional("types");
      for (std::uint32_t t = 0; types && t < types->size(); ++t) {
        const VkHvJsonCursor type = types->at(t);
        const VkHvHandle handle = handleOf(type);
        VkHvElement* const* found = m_objects.find(handle);
        if (!found) continue;
        std::uint32_t g = 0;
        for (const auto& source : (*found)->geometrySources()) {
          if (const auto* instance = VkHvInstanceSource::cast(source.get()).get())
            shows.add(handle, instance->info().getSymbolId().getHandle(), {f, t, g});
          // Counts sources of other kinds too, because the number serves as an index into the
          // type's "geometry" array. This needs the sources to stand in the order of the items
          // they were read from.
          ++g;
        }
      }
    });
    if (const auto cycle = shows.findCycle()) {
      // The three parts of the place are the family, the type within it and the geometry item
      // within that, just as they were put in above.
      const VkHvLinkPlace& p = cycle->place;
      const VkHvJsonCursor families = m_root["families"];
      const VkHvJsonCursor family = families.at(p.entry);
      const VkHvJsonCursor types = family["types"];
      const VkHvJsonCursor type = types.at(p.list);
      const VkHvJsonCursor geometry = type["geometry"];
      const VkHvJsonCursor item = geometry.at(p.item);
      item["symbol"].fail("the type shows itself through instances (" + cycle->handles + ")");
    }
  }

  // Which links the elements of a class carry, found once per class: the
  // casts that tell are slow next to reading the links of 100,000s of
  // elements, and all elements of a class answer them alike.
  class ClassLinks {
   public:
    // An element has at most one kind of host link here; the kind tells refuseElementCycles which
    // class to cast to and which getter to call.
    enum Host : std::uint8_t { kNoHost, kInstanceHost, kOpeningHost, kCoveringHost };
    struct Links {
      bool holdsMembers = false;
      Host host = kNoHost;
    };
    // Returns the links by value, so the answer stays good when the list grows. A linear search
    // does, as the list has one entry for each class met and not one for each element.
    Links of(const VkHvElement& element) {
      const VkRxClass* cls = element.isA();
      for (const auto& [known, links] : m_known) {
        if (known == cls) return links;
      }
      Links links;
      // Membership is an interface beside the class tree that isKindOf walks, hence the
      // dynamic_cast.
      links.holdsMembers = dynamic_cast<const VkHvMemberIds*>(&element) != nullptr;
      if (element.isKindOf(VkHvFamilyInstance::desc())) {
        links.host = kInstanceHost;
      } else if (element.isKindOf(VkHvOpeningBase::desc())) {
        links.host = kOpeningHost;
      } else if (element.isKindOf(VkHvRbsInsulationLiningBase::desc())) {
        links.host = kCoveringHost;
      }
      m_known.emplace_back(cls, links);
      return links;
    }

   private:
    std::vector<std::pair<const VkRxClass*, Links>> m_known;
  };

  // Groups and assemblies that hold each other, elements hosted by
  // themselves and instances nested in themselves are refused on the
  // reference that closes the circle.
  void refuseElementCycles() const {
    // One graph for each relation, so a circle has to close within a single relation. A group may
    // hold an element that is hosted by another one without the two links being joined.
    VkHvLinkGraph holds, hosts, nests;
    ClassLinks classLinks;
    for (std::uint32_t e = 0; e < m_elements.size(); ++e) {
      // m_elements follows the order of the "elements" section, so e is also the index of the
      // entry that an error has to point at.
      const VkHvElement& element = *m_elements[e].second;
      const VkHvHandle self = m_elements[e].first;
      const ClassLinks::Links links = classLinks.of(element);
      if (links.holdsMembers) {
        const auto& members = dynamic_cast<const VkHvMemberIds&>(element).getMemberIds();
        // The index of the member goes into the place, so that the message can name the very entry
        // of "members" that closes the circle.
        for (std::uint32_t m = 0; m < members.size(); ++m) holds.add(self, members[m].getHandle(), {e, 0, m});
      }
      VkHvObjectId host, super;
      switch (links.host) {
        case ClassLinks::kInstanceHost: {
          // The static casts in this switch rest on the isKindOf answers of ClassLinks; a new host
          // kind needs its test there and its case here.
          const auto& instance = static_cast<const VkHvFamilyInstance&>(element);
          host = instance.getHostId();
          super = instance.getSuperInstanceId();
          break;
        }
        case ClassLinks::kOpeningHost:
          host = static_cast<const VkHvOpeningBase&>(element).getHostId();
          break;
        case ClassLinks::kCoveringHost:
          host = static_cast<const VkHvRbsInsulationLiningBase&>(element).getHostElementId();
          break;
        case ClassLinks::kNoHost:
          break;
      }
      // Host and super instance are single values, so the index of the element is enough for their
      // place.
      if (!host.isNull()) hosts.add(self, host.getHandle(), {e});
      if (!super.isNull()) nests.add(self, super.getHandle(), {e});
    }
    const auto refuse = [&](const VkHvLinkGraph::Cycle& cycle, const char* member, const std::string& why) {
      const VkHvJsonCursor elements = m_root["elements"];
      const VkHvJsonCursor entry = elements.at(cycle.place.entry);
      const VkHvJsonCursor link = entry[member];
      // For "members" the circle is reported on the item of the array, for "host" and
      // "superInstance" on the value itself. As fail throws, the line after is reached just for
      // the single values.
      if (link.isArray()) link.at(cycle.place.item).fail(why + " (" + cycle.handles + ")");
      link.fail(why + " (" + cycle.handles + ")");
    };
    // The first circle found ends the read, so groups are reported before hosts and hosts before
    // nested instances.
    if (const auto cycle = holds.findCycle())
      refuse(*cycle, "members", "groups and assemblies would hold themselves");
    if (const auto cycle = hosts.findCycle()) refuse(*cycle, "host", "the element would host itself");
    if (const auto cycle = nests.findCycle())
      refuse(*cycle, "superInstance", "the instance would be nested in itself");
  }

  VkSmartPtr<VkHvSymbol> makeType(const VkHvJsonCursor& entry, bool loadable, const VkHvObjectId& category) {
    // The numbers mean something within this function alone: they tie the names to the default
    // below and to the switch, and the three have to be changed together.
    const Named<int> classes[] = {{"familySymbol", 0}, {"symbol", 1},        {"wallType", 2},
                                  {"floorType", 3},    {"roofType", 4},      {"systemType", 5},
                                  {"gridType", 6},     {"textType", 7},      {"filledRegionType", 8},
                                  {"stairsType", 9},   {"stairsRunType", 10}};
    const C::Enum cat = static_cast<C::Enum>(category.getHandle());
    // Applies when the type names no "class". A type of a system family for walls gets 2 and
    // becomes a wall type; the same category in a loadable family gives 0, a family symbol. A
    // system category that is not listed ends at 1, the plain symbol.
    const int fallback = loadable                                           ? 0
                         : cat == C::kWalls                                 ? 2
                         : cat == C::kFloors || cat == C::kCeilings         ? 3
                         : cat == C::kRoofs                                 ? 4
                         : cat == C::kDuctSystem || cat == C::kPipingSystem ? 5
                         : cat == C::kGrids                                 ? 6
                         : cat == C::kTextNotes                             ? 7
                         : cat == C::kDetailItems                           ? 8
                         : cat == C::kStairs                                ? 9
                         : cat == C::kStairsRuns                            ? 10
                                                                            : 1;
    const VkHvHandle handle = handleOf(entry);
    switch (vkhvValueNamed(entry, "class", classes, fallback)) {
      case 0:
        return make<VkHvFamilySymbol>(handle);
      case 2:
        return make<VkHvWallType>(handle);
      case 3:
        return make<VkHvFloorType>(handle);
      case 4:
        return make<VkHvRoofType>(handle);
      case 5:
        return make<VkHvRbsSystemType>(handle);
      case 6:
        return make<VkHvGridAttributes>(handle);
      case 7:
        return make<VkHvTextElementAttributes>(handle);
      case 8:
        return make<VkHvFilledRegionAttributes>(handle);
      case 9:
        return make<VkHvStairsType>(handle);
      case 10:
        return make<VkHvStairsRunType>(handle);
      // Reached by 1, the plain symbol; a name outside the table has already been refused by the
      // lookup.
      default:
        return make<VkHvSymbol>(handle);
    }
  }

  void readTypeFields(const VkHvJsonCursor& entry, VkHvSymbol& type) {
    vkhvReadAnnotationTypeFields(*m_context, entry, type);
    // Members that fit just some classes of type are refused on a type of another class and not
    // skipped. The same holds for "function" and "nosingLength" below.
    if (const auto layers = entry.optional("layers")) {
      auto* host = VkHvHostObjAttr::cast(&type).get();
      if (!host) layers->fail("only wall, floor and roof types have layers");
      auto structure = VkRxObjectImpl<VkHvCompoundStructure>::createObject();
      for (std::size_t i = 0; i < layers->size(); ++i) {
        const VkHvJsonCursor layer = layers->at(i);
        const auto material = layer.optional("material");
        // Layers are added in file order. The width has to be positive, so a layer of width 0 is
        // refused even when it is a membrane; the material may be left out.
        structure->appendLayer(
            vkhvValueNamed(layer["function"], kLayerFunctions), m_context->positiveLength(layer["width"]),
            material ? m_context->refer(*material, {Kind::kMaterial}) : VkHvObjectId::kNull);
      }
      host->setCompoundStructure(structure.get());
    }
    if (const auto function = entry.optional("function")) {
      auto* wallType = VkHvWallType::cast(&type).get();
      if (!wallType) function->fail("only wall types have a function");
      wallType->setFunction(vkhvValueNamed(*function, kWallFunctions));
      // The function is kept twice, on the type and as a parameter, and the parameter is taken
      // from the type so that the two agree.
      wallType->setParam(P::kFunctionParam, wallType->getFunction());
    }
    if (const auto nosing = entry.optional("nosingLength")) {
      auto* runType = VkHvStairsRunType::cast(&type).get();
      if (!runType) nosing->fail("only stair run types have a nosing length");
      // Read as a plain length and not a positive one, so a nosing of 0 is accepted.
      runType->setNosingLength(m_context->length(*nosing));
    }
    vkhvReadMepTypeFields(entry, type);
  }

  // Works in two passes: the first makes an object for each entry, the second fills them. An
  // element can therefore look up another that stands further down, though that one may still be
  // unfilled; checks that need it complete are deferred through the context.
  void readElements() {
    const auto elements = m_root.optional("elements");
    if (!elements) return;
    static_cast<void>(elements->size());  // refused here unless an array
    // Lives until the end of this method, and the context holds a plain pointer to it. The pointer
    // must therefore be cleared before the method returns.
    const VkHvModelSolidsAhead ahead(*m_context, m_document, m_solidThreads);
    m_context->setSolidsAhead(&ahead);
    for (std::size_t i = 0; i < elements->size(); ++i) {
      const VkHvJsonCursor entry = elements->at(i);
      VkHvElementPtr element = vkhvCreateModelElement(entry);
      keep(handleOf(entry), element.get());
      // Keeps the position in step with the section: the second pass and the circle check both use
      // the index of the entry.
      m_elements.emplace_back(handleOf(entry), element.get());
    }
    // Searches the reader's own objects, since the elements cannot be opened through the database
    // before they are added. An unknown handle gives null.
    const VkHvModelElementLookup lookup = [this](const VkHvObjectId& id) -> VkHvElement* {
      VkHvElement* const* found = m_objects.find(id.getHandle());
      return found ? *found : nullptr;
    };
    for (std::size_t i = 0; i < elements->size(); ++i) {
      // Objects and entries are paired by index, which holds because the first pass adds exactly
      // one object for each entry.
      vkhvReadModelElement(*m_context, elements->at(i), *m_elements[i].second, lookup);
    }
    // (A read that fails drops the context with the reader.)
    m_context->setSolidsAhead(nullptr);
  }

  // Also runs for a file without a "project": the project info and the display units are made in
  // either case.
  void readProject(const std::optional<VkHvJsonCursor>& project) {
    auto info = make<VkHvProjectInfo>(m_context->newHandle());
    info->setCategoryId(categoryId(C::kProjectInformation));
    m_unique.emplace_back(VkHv::UniqueElementType::kProjectInfo, info.get());
    // A file in feet shows imperial units by default and one in metres or millimetres metric ones;
    // a "unitSystem" in the project overrides this.
    bool metric = !m_context->fileIsImperial();
    std::string identity;
    if (project) {
      const std::pair<const char*, P::Enum> texts[] = {
          {"name", P::kProjectName},
          {"number", P::kProjectLongName},
          {"status", P::kProjectStatus},
          {"address", P::kProjectAddress},
          {"author", P::kProjectAuthor},
          {"organizationName", P::kProjectOrganizationName},
          {"organizationDescription", P::kProjectOrganizationDescription},
          {"buildingName", P::kProjectBuildingName}};
      for (const auto& [key, param] : texts) {
        if (const auto value = project->optional(key)) {
          info->setParam(param, value->wideText());
          // The line break marks where one text ends: "ab" and "c" give a different string from
          // "a" and "bc". Without it both would lead to the same identity.
          identity += value->text() + '\n';
        }
      }
      info->setElementName(project->wideText("name", L"Project Information"));
      if (const auto parameters = project->optional("parameters"))
        m_context->readParameters(*parameters, *info);
      m_db->basicFileInfo().setLanguageWhenSaved(project->wideText("language", L"ENU"));
      m_db->appServices()->setAppUserName(project->wideText("userName", VkString()));
      if (const auto system = project->optional("unitSystem")) {
        const Named<bool> systems[] = {{"metric", true}, {"imperial", false}};
        metric = vkhvValueNamed(*system, systems);
      }
      if (const auto location = project->optional("location")) readLocation(*location);
      readBasePoint(*project, "basePoint", VkHv::UniqueElementType::kProjectBasePoint);
      readBasePoint(*project, "surveyPoint", VkHv::UniqueElementType::kSurveyPoint);
    }
    m_db->setDisplayUnitSystem(metric ? VkHv::DisplayUnitSystem::kMetric
                                      : VkHv::DisplayUnitSystem::kImperial);
    // Comes after "unitSystem" has been read, as the default formats depend on the final choice.
    readDisplayUnits(project ? project->optional("displayUnits") : std::nullopt, metric);
    std::array<std::uint8_t, 16> bytes{};
    // Two 64-bit hashes of the same text fill the 16 bytes; the second starts from the result of
    // the first, which makes it differ. The identity depends on the texts listed above alone, so
    // reading a file again gives the same one.
    const std::uint64_t a = fnv1a(identity, 14695981039346656037ull), b = fnv1a(identity, a);
    for (int i = 0; i < 8; ++i) {
      // Takes the bytes by shifting, lowest first, so that the identity does not depend on the
      // byte order of the machine. Byte 0 is the low byte of a and byte 8 the low byte of b.
      bytes[i] = static_cast<std::uint8_t>(a >> (8 * i));
      bytes[8 + i] = static_cast<std::uint8_t>(b >> (8 * i));
    }
    m_db->setIdentity(VkGUID(bytes));
  }

  void readLocation(const VkHvJsonCursor& location) {
    // Kept in a variable because the location made below refers to the site as its type.
    const VkHvHandle siteHandle = m_context->newHandle();
    auto site = make<VkHvGeoSite>(siteHandle);
    const VkString placeName = location.wideText("placeName", VkString());
    site->setElementName(placeName);
    const auto latitude = location.optional("latitude");
    const auto longitude = location.optional("longitude");
    // Latitude and longitude are in the file's angle unit; a missing one counts as 0.
    site->setPlace(placeName, latitude ? m_context->angle(*latitude) : 0.0,
                   longitude ? m_context->angle(*longitude) : 0.0);
    site->setGeoCoordinateSystem(location.wideText("coordinateSystem", VkString()));
    auto place = make<VkHvGeoLocation>(m_context->newHandle());
    place->setElementName(location.wideText("name", L"Internal"));
    place->setTypeId(m_db->getObjectId(siteHandle, true));
    const auto east = location.optional("eastOffset"), north = location.optional("northOffset");
    const auto elevation = location.optional("elevation"), angle = location.optional("angle");
    place->setPosition(east ? m_context->length(*east) : 0.0, north ? m_context->length(*north) : 0.0,
                       elevation ? m_context->length(*elevation) : 0.0,
                       angle ? m_context->angle(*angle) : 0.0);
    m_unique.emplace_back(VkHv::UniqueElementType::kActiveLocation, place.get());
    // The same object is registered under both types: the location of the project is also the
    // active one.
    m_unique.emplace_back(VkHv::UniqueElementType::kProjectLocation, place.get());
  }

  void readBasePoint(const VkHvJsonCursor& project, const char* key, VkHv::UniqueElementType::Enum type) {
    const auto entry = project.optional(key);
    if (!entry) return;
    auto point = make<VkHvBasePoint>(m_context->newHandle());
    const auto position = entry->optional("position");
    const auto shared = entry->optional("sharedPosition");
    const VkGePoint3d p = position ? m_context->point3(*position) : VkGePoint3d::kOrigin;
    // Without a "sharedPosition" the shared point equals the position. A point at [0, 0, 2] with
    // nothing else then gets its z of 2 as the elevation parameter too.
    const VkGePoint3d s = shared ? m_context->point3(*shared) : p;
    point->setPositions(p, s);
    point->setParam(P::kBasePointElevation, s.z);
    m_unique.emplace_back(type, point.get());
  }

  void readDisplayUnits(const std::optional<VkHvJsonCursor>& units, bool metric) {
    // Made even when the file gives no units, because addAll uses m_units without a null test.
    auto elem = make<VkHvUnitsElem>(m_context->newHandle());
    // Starts from the defaults of the chosen system; the members of "displayUnits" replace the
    // format of single specs.
    auto projectUnits = VkRxObjectImpl<VkHvAUnits>::createObject(metric);
    if (units) {
      units->forEachMember([&](std::string_view name, const VkHvJsonCursor& value) {
        const std::string key(name);
        const VkHvTypeId* spec = specNamed(key);
        if (!spec) value.fail("unknown spec \"" + key + "\"");
        // For currency the value names a symbol and the unit is fixed to general. For other specs
        // it is the other way round: the value names the unit and no symbol is shown.
        if (spec->nameEquals(VkHvSpecTypeId::kCurrency)) {
          const Named<const VkHvTypeId*> symbols[] = {{"none", &VkHvSymbolTypeId::kNone},
                                                      {"usDollar", &VkHvSymbolTypeId::kUsDollar},
                                                      {"euroPrefix", &VkHvSymbolTypeId::kEuroPrefix},
                                                      {"ukPound", &VkHvSymbolTypeId::kUkPound},
                                                      {"yen", &VkHvSymbolTypeId::kYen}};
          const VkHvTypeId* symbol = vkhvValueNamed(value, symbols);
          projectUnits->setFormatOptions(*spec, VkHvFormatOptions(VkHvUnitTypeId::kGeneral, *symbol));
        } else {
          projectUnits->setFormatOptions(*spec, VkHvFormatOptions(unitOf(value), VkHvSymbolTypeId::kNone));
        }
      });
    }
    elem->setUnits(projectUnits.get());
    m_units = elem.get();
    m_unique.emplace_back(VkHv::UniqueElementType::kUnitsElem, elem.get());
  }

  // One projection style for each category whose elements or types show
  // geometry, and for each sub-category a geometry item is drawn with, with
  // the category's material (a sub-category's, else its parent's).
  void makeCategoryStyles() {
    // A set, so that a category shared by many elements gets one style. It is also sorted, which
    // gives the new styles the same handles whenever the same file is read.
    std::set<VkHvHandle> categories;
    for (const auto& [handle, element] : m_order) {
      const VkHvObjectId& category = element->getHeaderCategoryId();
      // An instance may have no geometry of its own and show that of its type, so it counts as
      // drawn without sources.
      const bool drawn = !element->geometrySources().isEmpty() || element->isKindOf(VkHvInstance::desc());
      if (drawn && !category.isNull()) categories.insert(category.getHandle());
      for (const auto& source : element->geometrySources())
        if (!source->subcategory().isNull()) categories.insert(source->subcategory().getHandle());
    }
    for (VkHvHandle category : categories) {
      const VkHvObjectId id = m_db->getObjectId(category, false);
      VkHvElement* const* kept = m_objects.find(category);
      // Looks among the objects of the file first and opens from the database otherwise, as for a
      // built-in category.
      VkHvElement* element = kept ? *kept : id.openAs<VkHvElement>().get();
      const auto* cat = VkHvCategoryElem::cast(element).get();
      const VkHvCategoryElem* parent =
          cat && !cat->getParentCategoryId().isNull() ? categoryAt(cat->getParentCategoryId()) : nullptr;
      VkHvObjectId material = cat ? cat->getMaterialId() : VkHvObjectId::kNull;
      // A sub-category without a material takes that of its direct parent; the search goes no
      // further up.
      if (material.isNull() && parent) material = parent->getMaterialId();
      // A material that is not found among the reader's objects leaves the style with a default
      // colour.
      VkHvElement* const* materialKept = m_objects.find(material.getHandle());
      const VkHvMaterialElem* materialElem =
          materialKept ? VkHvMaterialElem::cast(*materialKept).get() : nullptr;
      // This appends to m_order, which is why the categories were collected in a loop of their
      // own: appending while walking the vector would invalidate the iteration.
      auto style = make<VkHvGStyleElem>(m_context->newHandle());
      style->setElementName(element ? element->getElementName() : VkString());
      // The id is null for a category that the database does not know yet, and is then made from
      // the handle.
      style->setStyle(id.isNull() ? m_db->getObjectId(category, true) : id,
                      materialElem ? materialElem->getColor() : VkHvCmColor(), material);
      vkhvApplyCategoryLineStyle(cat, parent, *style);
      m_styles.emplace_back(category, style.get());
    }
  }

  // The category under an id, also while it waits to join the database.
  const VkHvCategoryElem* categoryAt(const VkHvObjectId& id) const {
    VkHvElement* const* found = m_objects.find(id.getHandle());
    return VkHvCategoryElem::cast(found ? *found : id.openAs<VkHvElement>().get()).get();
  }

  // The single place where the gathered objects enter the database. What is registered by
  // objectId() has to follow the loop that adds them.
  void addAll() {
    makeCategoryStyles();
    // Made last, so that the objects the reader made before keep their handles.
    readLineWeights();
    // Needs m_order to be complete, so the styles and the line weights are made before it. Objects
    // are added in the order they were made, not by handle.
    for (const auto& [handle, element] : m_order) m_db->addElement(handle, element.get());
    auto styles = m_db->appInfo<VkHvCategoryTracking>(VkHv::ManagerType::kCategoryTracking);
    for (const auto& [category, style] : m_styles) {
      styles->setGStyleId(category, VkHvGStyleElem::kProjection, style->objectId());
    }
    auto unique = m_db->appInfo<VkHvUniqueElementsTracking>(VkHv::ManagerType::kUniqueElementsTracking);
    for (const auto& [type, element] : m_unique) unique->setElementId(type, element->objectId());
    // m_units is set by then, since readProject has run before this and makes the units element in
    // each case.
    m_db->appInfo<VkHvUnitsTracking>(VkHv::ManagerType::kUnitsTracking)->setUnitsElemId(m_units->objectId());
    auto plans = m_db->appInfo<VkHvLevelPlanViewTracking>(VkHv::ManagerType::kLevelPlanViewTracking);
    for (const auto& [level, view] : m_planViews) plans->addViewPlan(level, view);
    // The tracking of option sets is asked for when the file has at least one.
    if (!m_optionSets.empty()) {
      auto sets = m_db->appInfo<VkHvDesignOptionSetTracking>(VkHv::ManagerType::kDesignOptionSetTracking);
      for (const VkHvObjectId& id : m_optionSets) sets->addElemId(id);
    }
  }

  // Not owned; see the constructor.
  const VkHvJsonDocument& m_document;
  VkHvJsonCursor m_root;
  // Handed on to VkHvModelSolidsAhead when the elements are read.
  unsigned m_solidThreads;
  VkHvDatabasePtr m_db;
  // Declared after m_db and so destroyed before it, as it refers to the database.
  std::unique_ptr<VkHvModelReadContext> m_context;
  // Owns the new objects until they are added; the bare pointers in the members below rely on it.
  std::vector<std::pair<VkHvHandle, VkHvElementPtr>> m_order;
  VkHvHandleMap<VkHvElement*> m_objects;
  // The elements of the "elements" section by handle, in file order (they
  // have no object ids before they are added to the database).
  std::vector<std::pair<VkHvHandle, VkHvElement*>> m_elements;
  // These objects are noted while reading and registered in addAll, once they have object ids.
  std::vector<std::pair<VkHv::UniqueElementType::Enum, VkHvElement*>> m_unique;
  // Pairs of a level and a plan view of it.
  std::vector<std::pair<VkHvObjectId, VkHvObjectId>> m_planViews;
  std::vector<VkHvObjectId> m_optionSets;
  // Pairs of a category's handle and the style made for it.
  std::vector<std::pair<VkHvHandle, VkHvElement*>> m_styles;
  VkHvElement* m_units = nullptr;
};
}  // namespace

namespace {

// Refuses a file that is no JSON document at all before the parser finds
// fault with its first byte: a model file opens its object (or, faultily,
// an array) first thing.
void refuseOtherFiles(VkHvJsonInput& input) {
  // Works on a view of the first bytes; trimming the view leaves the input as it was for the
  // parser.
  std::string_view head = input.head();
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);  // a byte order mark
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  // Input whose head is empty or blank is let through here and left to the parser.
  if (first == std::string_view::npos || head[first] == '{' || head[first] == '[') return;
  head.remove_prefix(first);
  if (head.starts_with("ISO-10303-21")) {
    throw VkError(eInvalidInput,
                  L"not a model file but a STEP file (such as an .ifc file); a model file is a "
                  L"JSON document");
  }
  // Quotes at most the first 16 bytes after the blanks, in printable form, since they may be
  // binary.
  throw VkError(eInvalidInput,
                VkString::fromUtf8("not a model file: a model file is a JSON document, and this "
                                   "file begins with \"" +
                                   vkhvPrintableBytes(head.substr(0, 16)) + "\""));
}

// Gives errors from checking, parsing and reading one shape: the code is kept and the source name
// is put before the text. Running out of memory becomes a VkError as well; other exceptions pass
// through as they are.
VkSmartPtr<VkHvDatabase> readModel(VkHvJsonInput& input, const VkString& sourceName,
                                   const VkHvModelReadSettings& settings) {
  try {
    refuseOtherFiles(input);
    // Has to stay alive while the reader works, because the reader and its cursors refer to it.
    const VkHvJsonDocument document = VkHvJsonDocument::parse(input);
    return ModelReader(document, settings.solidThreads).read();
  } catch (const VkError& e) {
    throw VkError(e.code(), sourceName + L": " + e.description());
  } catch (const std::bad_alloc&) {
    throw VkError(eOutOfMemory, sourceName + L": not enough memory to read the model");
  }
}

// The casts match the arguments to %llu, as a 64-bit integer may be a plain unsigned long on the
// platform.
[[noreturn]] void refuseSize(const VkString& sourceName, std::uint64_t size, std::uint64_t limit) {
  throw VkError(eInvalidInput, sourceName + VkString::formatted(L": the file holds %llu bytes, more than the "
                                                                L"limit of %llu bytes for a model file",
                                                                static_cast<unsigned long long>(size),
                                                                static_cast<unsigned long long>(limit)));
}

// Closes a file descriptor when it goes out of scope.
class OpenFile {
 public:
  explicit OpenFile(int fd) : m_fd(fd) {}
  // Copying is ruled out because two owners would close the same descriptor twice, and by then the
  // number may belong to another file.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { ::close(m_fd); }

 private:
  int m_fd;
};

}  // namespace

// Leaves one core for the reading thread and goes no higher than three: 8 cores give 3, 2 give 1,
// and 1 gives 0. The library may report 0 when it cannot tell, which also gives 0 here and avoids
// the wrap-around of 0 - 1.
unsigned VkHvModelReadSettings::defaultSolidThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 1 ? std::min(cores - 1, 3u) : 0u;
}

VkSmartPtr<VkHvDatabase> vkhvReadModelText(const std::string& text, const VkString& sourceName,
                                           const VkHvModelReadSettings& settings) {
  // The limit itself is allowed; one byte more is refused before parsing begins.
  if (text.size() > settings.maxFileBytes) refuseSize(sourceName, text.size(), settings.maxFileBytes);
  VkHvJsonInput input(text);
  return readModel(input, sourceName, settings);
}

VkSmartPtr<VkHvDatabase> vkhvReadModelFile(const VkString& path, const VkHvModelReadSettings& settings) {
  // Reads errno at the time of the call, so it has to be called right after the system call that
  // failed.
  const auto cannotOpen = [&] {
    return VkError(eFileOpenError,
                   L"Cannot open the model file " + path + L": " + VkString::fromUtf8(std::strerror(errno)));
  };
  // The close-on-exec flag keeps a program started meanwhile from inheriting the descriptor.
  const int fd = ::open(path.toFileName().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw cannotOpen();
  // Stands before the checks that can throw, so the descriptor is closed on those ways out too.
  // Being declared before the input, it also closes the file after the input is gone.
  const OpenFile closer(fd);
  struct stat info {};
  // Asks about the open descriptor and not the path, so the answer concerns the file that will be
  // read even if the path is replaced in between.
  if (::fstat(fd, &info) != 0) throw cannotOpen();
  // A folder opens like a file but reads as nothing.
  if (S_ISDIR(info.st_mode))
    throw VkError(eFileOpenError, L"Cannot open the model file " + path + L": it is a folder");
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // The size is meaningful beforehand for regular files; a pipe, for example, does not tell how
  // much will come.
  if (S_ISREG(info.st_mode) && size > settings.maxFileBytes) refuseSize(path, size, settings.maxFileBytes);
  // The limit goes to the input too, as a pipe has not been measured and a file can grow after the
  // check above.
  VkHvJsonInput input(fd, settings.maxFileBytes);
  return readModel(input, path, settings);
}
