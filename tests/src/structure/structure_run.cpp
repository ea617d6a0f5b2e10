/*
 * Drives an export in memory for the tests, from JSON text to an IFC model, and reads the result
 * back. The constructor reads the database, setUp creates the file and fills the global export
 * state, and the later phases work on that state, so setUp must come first and only one run can be
 * active at a time. Messages printed in a phase are collected in one shared text. The remaining
 * methods open an instance by id and convert one attribute to a plain C++ type for comparison.
 */
#include "src/structure/structure_run.h"

#include <cstdarg>

#include "dai/vk_ifc_file.h"
#include "hv/vk_hv_model_reader.h"
#include "ifc/category_state.h"
#include "ifc/instance_checks.h"
#include "kernel/vk_format.h"
#include "kernel/vk_rx_object_impl.h"
#include "module/export_hooks.h"
#include "module/export_run.h"
#include "run/export_state.h"
#include "run/messages.h"
#include "structure/final_relations.h"
#include "structure/project_setup.h"

namespace WQ_IFCEXPORT::testing {

namespace {

// Shared by all runs, because the message callback is a plain function that carries no pointer to
// a run.
std::wstring& printedText() {
  static std::wstring text;
  return text;
}

int collect(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  vkFormatAppendV(printedText(), format, args);
  va_end(args);
  return 0;
}

// Version 11 is IFC4x3, 8 to 10 are IFC4 and lower ones IFC2x3, so 10 gives IFC4 and 4 gives
// IFC2x3.
VkDAI::SchemaId schemaOf(int fileVersion) {
  if (fileVersion == 11) return VkDAI::kIfc4x3;
  return fileVersion >= 8 ? VkDAI::kIfc4 : VkDAI::kIfc2x3;
}

// Collects the messages of one phase.
class Capture {
 public:
  Capture() { setMessageCallback(&collect); }
  ~Capture() { setMessageCallback(nullptr); }
  // A copy would remove the callback when it is destroyed, while the first object is still meant
  // to collect.
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
};

}  // namespace

// Sections are pasted in right after the units, so they must be empty or start with a comma.
std::string modelText(const std::string& sections, const std::string& lengthUnit) {
  return R"({"version": 1, "units": {"length": ")" + lengthUnit + R"("})" + sections + "}";
}

// Only reads the model. The file is left to setUp, so that a test can still change the options,
// the version among them.
StructureRun::StructureRun(const std::string& model)
    : m_exporter(VkRxObjectImpl<VkIfcExportImpl>::createObject()) {
  m_database = vkhvReadModelText(model, L"test.json");
  m_exporter->options().m_Database = m_database;
  printedText().clear();
}

// The reset runs before the members are destroyed, so the global state is cleared while the
// database and the model still exist.
StructureRun::~StructureRun() {
  resetExportState();
}

void StructureRun::setUp() {
  const VkIfcFilePtr file =
      VkIfcFile::createObject(VkDAI::Schema::get(schemaOf(m_exporter->options().m_FileVersion)));
  m_file = file;
  m_model = file->getModel();
  // As the run driver starts a run.
  resetExportState();
  registerExportHooks();
  // The globals are filled after the reset and before setUpProject, so the new run starts with its
  // own database, file and model.
  setDatabase(m_database);
  setIfcFile(m_file);
  setIfcModel(m_model);
  // The guard also removes the callback when setUpProject throws, as it does for an empty product
  // version.
  Capture capture;
  setUpProject(m_exporter->options(), m_exporter->definitions());
}

void StructureRun::exportSpatialElements() {
  Capture capture;
  // The qualified name reaches the exporter's function; without it the method would call itself
  // without end.
  WQ_IFCEXPORT::exportSpatialElements();
}

void StructureRun::createFinalRelations() {
  Capture capture;
  WQ_IFCEXPORT::createFinalRelations();
}

void StructureRun::run() {
  setUp();
  runAfterSetUp();
}

void StructureRun::runAfterSetUp() {
  exportSpatialElements();
  {
    // Captures do not nest, since the end of an inner one clears the callback for the outer one
    // too. The block therefore closes before createFinalRelations opens its own.
    Capture capture;
    exportNonSpatialElements();
    exportCachedGroups();
    exportGrids();
  }
  createFinalRelations();
}

// Holds the messages of all phases since construction; building another run empties the same text.
const std::wstring& StructureRun::printed() const {
  return printedText();
}

VkArray<VkDAIObjectId> StructureRun::instances(const char* entity) const {
  const auto extent = model()->getEntityExtent_(entity, false);
  return extent ? extent->getInstanceSet() : VkArray<VkDAIObjectId>();
}

// None and several both give a null id, so a test using the result also checks that the instance
// is unique.
VkDAIObjectId StructureRun::only(const char* entity) const {
  const VkArray<VkDAIObjectId> all = instances(entity);
  return all.size() == 1 ? all[0] : VkDAIObjectId();
}

VkIfcInstancePtr StructureRun::open(const VkDAIObjectId& id) const {
  return openInstance(id);
}

std::string StructureRun::entityName(const VkDAIObjectId& id) const {
  return open(id)->getInstanceType()->name().str();
}

// Enumeration values are returned as their literal text. Other kinds of value give an empty
// string; isSet tells an unset attribute from an empty one.
std::string StructureRun::text(const VkDAIObjectId& id, const char* attribute) const {
  const VkRxValue value = open(id)->getAttr(attribute);
  if (const auto* text = value.as<VkAnsiString>()) return text->str();
  if (const auto* literal = value.as<VkDAI::Enum>()) return literal->getTextValue().str();
  return std::string();
}

// The occurrence's own value wins; if it is empty, the first type relation listing the occurrence
// supplies it. Without such a relation the result is empty.
std::string StructureRun::kind(const VkDAIObjectId& occurrence, const char* attribute) const {
  const std::string own = text(occurrence, attribute);
  if (!own.empty()) return own;
  for (const VkDAIObjectId& relation : instances("IfcRelDefinesByType")) {
    for (const VkDAIObjectId& related : refs(relation, "RelatedObjects"))
      if (related == occurrence) return text(ref(relation, "RelatingType"), attribute);
  }
  return own;
}

// Starts at 0.0, which is what the caller gets if no value is stored.
double StructureRun::real(const VkDAIObjectId& id, const char* attribute) const {
  double value = 0.0;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

bool StructureRun::isSet(const VkDAIObjectId& id, const char* attribute) const {
  return open(id)->testAttr(attribute);
}

VkDAIObjectId StructureRun::ref(const VkDAIObjectId& id, const char* attribute) const {
  VkDAIObjectId value;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

VkArray<VkDAIObjectId> StructureRun::refs(const VkDAIObjectId& id, const char* attribute) const {
  VkArray<VkDAIObjectId> value;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

VkArray<double> StructureRun::reals(const VkDAIObjectId& id, const char* attribute) const {
  VkArray<double> value;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

VkArray<int> StructureRun::ints(const VkDAIObjectId& id, const char* attribute) const {
  VkArray<int> value;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

// Converted to std::string so that tests can compare with arrays of ordinary strings.
VkArray<std::string> StructureRun::texts(const VkDAIObjectId& id, const char* attribute) const {
  VkArray<VkAnsiString> value;
  open(id)->getAttr(attribute).getValue(value);
  VkArray<std::string> result;
  for (const VkAnsiString& text : value) result.append(text.str());
  return result;
}

VkArray<double> StructureRun::coordinates(const VkDAIObjectId& point) const {
  return reals(point, "Coordinates");
}

}  // namespace WQ_IFCEXPORT::testing
