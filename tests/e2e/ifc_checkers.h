#pragma once
// The independent IFC checkers next to the checkout (IFC_TOOLS_DIR, given by
// the test's CMake target) run on a written STEP file, and the product boxes
// that ifc-geometry finds in it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/e2e_folder.h"
#include "e2e/written_model.h"

namespace ifc_checkers {

// Where a tool's output on the file goes: beside it, named for this process,
// since end-to-end processes check one shared export at the same time.
inline std::string outputBeside(const std::string& path, const std::string& suffix) {
  return path + "." + std::to_string(getpid()) + suffix;
}

// The exit code of a shell command; -1 when it did not exit.
inline int run(const std::string& command) {
  const int rc = std::system(command.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Whether the grid or annotation has only representations of curves, texts
// and fill areas, none of which a checker can mesh.
inline bool isCurveOnlyProduct(const WrittenModel& model, const VkDAIObjectId& product) {
  const VkDAI::Entity* entity = model.open(product)->getInstanceType();
  if (entity != model.model().getEntityDefinition("IfcGrid") &&
      entity != model.model().getEntityDefinition("IfcAnnotation")) {
    return false;
  }
  const VkDAIObjectId shape = model.ref(product, "Representation");
  const VkArray<VkDAIObjectId> representations =
      shape.isNull() ? VkArray<VkDAIObjectId>() : model.refs(shape, "Representations");
  if (representations.isEmpty()) return false;
  for (const VkDAIObjectId& representation : representations) {
    const std::string type = model.text(representation, "RepresentationType");
    if (type != "GeometricCurveSet" && type != "Curve2D" && type != "Annotation2D") return false;
  }
  return true;
}

// What the checkers leave undrawn on a written plan drawing: the curve-only
// products, and their representation items with the curves of their curve
// sets, which a checker's geometry engine may not know how to draw.
class Undrawn {
 public:
  explicit Undrawn(const WrittenModel& model) : m_model(model) {
    for (const char* entity : {"IfcGrid", "IfcAnnotation"}) {
      for (const VkDAIObjectId& product : model.all(entity)) {
        if (!isCurveOnlyProduct(model, product)) continue;
        m_products.insert(product);
        for (const VkDAIObjectId& representation :
             model.refs(model.ref(product, "Representation"), "Representations")) {
          for (const VkDAIObjectId& item : model.refs(representation, "Items")) addItem(item);
        }
      }
    }
  }
  bool isProduct(std::uint32_t number) const { return m_products.count(m_model.instance(number)) != 0; }
  bool isItem(std::uint32_t number) const { return m_items.count(m_model.instance(number)) != 0; }
  // An instance of an entity of the file's own schema.
  bool isSchemaEntity(const std::string& name) const {
    return m_model.model().getEntityDefinition(name) != nullptr;
  }
  bool isTextStyle(std::uint32_t number) const {
    const VkDAIObjectId id = m_model.instance(number);
    return !id.isNull() &&
           m_model.open(id)->getInstanceType() == m_model.model().getEntityDefinition("IfcTextStyle");
  }

 private:
  void addItem(const VkDAIObjectId& item) {
    m_items.insert(item);
    if (m_model.entity(item) != "IfcGeometricCurveSet") return;
    for (const VkDAIObjectId& curve : m_model.refs(item, "Elements")) m_items.insert(curve);
  }
  const WrittenModel& m_model;
  std::set<VkDAIObjectId> m_products, m_items;
};

// The number at the end of a message ("unexpected mesh type 162"); 0 when none.
inline std::uint32_t trailingNumber(const std::string& text) {
  const std::size_t digits = text.find_last_not_of("0123456789");
  return digits + 1 < text.size() ? static_cast<std::uint32_t>(std::stoul(text.substr(digits + 1))) : 0;
}

// web-ifc's errors that are not faults of the file: its colour look-up does
// not know IfcTextStyle (a known false alarm), and its engine has no mesh for
// the items of curve-only products.
inline bool isWebIfcFalseAlarm(const Undrawn& undrawn, const std::string& text) {
  if (text.rfind("[GetColor()] unexpected style type ", 0) == 0)
    return undrawn.isTextStyle(trailingNumber(text));
  if (text.rfind("[GetMesh()] unexpected mesh type ", 0) == 0) return undrawn.isItem(trailingNumber(text));
  return false;
}

// IFC++'s errors that are not faults of the file: it reads IFC2X3 with its
// IFC4 classes, so an entity of IFC2X3 alone is unknown to it (a known false
// alarm), and it converts no curve-only item into a body.
inline bool isIfcppFalseAlarm(const Undrawn& undrawn, const nlohmann::json& message) {
  const std::string text = message.value("text", "");
  const std::string unknown = "unknown IFC entity: ";
  const std::size_t at = text.find(unknown);
  if (at != std::string::npos) return undrawn.isSchemaEntity(text.substr(at + unknown.size()));
  return text == "Unhandled IFC Representation" && undrawn.isItem(message.value("entity", 0u));
}

// How many of the errors of a checker's JSON report are false alarms.
template <class FalseAlarm>
int falseAlarmsOf(const nlohmann::json& messages, FalseAlarm falseAlarm) {
  int alarms = 0;
  for (const nlohmann::json& message : messages) {
    const std::string level = message.value("level", "");
    if ((level == "error" || level == "critical") && falseAlarm(message)) alarms += message.value("count", 1);
  }
  return alarms;
}

}  // namespace ifc_checkers

// In CI (CI=true) every checker must run: a checker that cannot is a
// broken set-up, which would otherwise let every finding through.
inline bool checkersMustRun() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

// Marks the running test skipped with the reason, or failed in CI.
#define SKIP_OR_FAIL_IN_CI(why)                 \
  do {                                          \
    if (checkersMustRun()) {                    \
      GTEST_FAIL() << "CI=true, yet " << (why); \
    }                                           \
    GTEST_SKIP() << (why);                      \
  } while (false)

// What the checkers said of one file: each finding (a failure message), and
// why a checker could not run here (empty when every one ran).
struct CheckerOutcome {
  std::vector<std::string> findings;
  std::string cannotRun;
};

// Runs every checker on the file, strictly: every product with a
// representation must mesh, but for grids and annotations whose only
// representations are curves, texts and fill areas, which the checkers
// cannot mesh; the errors their geometry engines give on such products'
// items, and the checkers' known false alarms on valid files, are left out;
// every other finding is one. A checker named in skip ("validate", "webifc"
// or "ifcpp") is left out; the caller says why.
// IFC++ is left out of IFC4 Reference View files: it meshes no profile
// outlined by an IfcIndexedPolyCurve, the only outline the view has.
inline CheckerOutcome runCheckers(const std::string& path, const std::string& skip = "") {
  CheckerOutcome outcome;
  const std::string tools = IFC_TOOLS_DIR;
  if (access((tools + "/ifc-check-all.sh").c_str(), X_OK) != 0) {
    outcome.cannotRun = "no IFC checkers at " + tools;
    return outcome;
  }
  const std::string log = ifc_checkers::outputBeside(path, ".checks.txt");
  // web-ifc runs on its own below; IFC++ too when it reports something, to tell false alarms apart.
  std::string skipped = " --skip webifc";
  if (!skip.empty() && skip != "webifc") skipped += " --skip " + skip;
  const bool referenceView = readFile(path).find("ViewDefinition [ReferenceView") != std::string::npos;
  const bool ifcppLeftOut = skip == "ifcpp" || referenceView;
  if (referenceView && skip != "ifcpp") skipped += " --skip ifcpp";
  const int code = ifc_checkers::run(tools + "/ifc-check-all.sh --strict" + skipped + " '" + path + "' >'" +
                                     log + "' 2>&1");
  const std::string checks = readFile(log);
  if (code == 77) {
    outcome.cannotRun = "IFC checkers not available here (run ../shared/tools/setup.sh):\n" + checks;
    return outcome;
  }
  const bool onlyIfcpp =
      code == 1 && checks.find("ifc-validate: PROBLEM") == std::string::npos && !ifcppLeftOut;
  if (code != 0 && !onlyIfcpp)
    outcome.findings.push_back("IFC checkers found problems in " + path + ":\n" + checks);

  const WrittenModel model(path);
  const ifc_checkers::Undrawn undrawn(model);
  if (onlyIfcpp) {
    const std::string report = ifc_checkers::outputBeside(path, ".ifcpp.json");
    ifc_checkers::run("'" + tools + "/ifc-check-ifcpp/ifc-check-ifcpp' '" + path + "' >'" + report +
                      "' 2>/dev/null");
    const nlohmann::json result = nlohmann::json::parse(readFile(report), nullptr, false);
    if (!result.is_object()) {
      outcome.findings.push_back("IFC++ wrote no report for " + path + ":\n" + checks);
    } else {
      const int alarms = ifc_checkers::falseAlarmsOf(result["messages"], [&](const nlohmann::json& m) {
        return ifc_checkers::isIfcppFalseAlarm(undrawn, m);
      });
      if (result.value("readerThrew", false) || result["verdict"].value("errors", 0) != alarms)
        outcome.findings.push_back("IFC++ found problems in " + path + ":\n" + checks);
    }
  }
  if (skip == "webifc") return outcome;

  const std::string webIfcLog = ifc_checkers::outputBeside(path, ".webifc.txt"),
                    report = ifc_checkers::outputBeside(path, ".webifc.json");
  const int webIfc =
      ifc_checkers::run("command -v node >/dev/null && node '" + tools + "/ifc-check-webifc/check.js' '" +
                        path + "' --strict --compact --out '" + report + "' >'" + webIfcLog + "' 2>&1");
  if (webIfc == 0) return outcome;
  if (webIfc == 77 || webIfc == 127) {
    outcome.cannotRun = "web-ifc not available here (run ../shared/tools/setup.sh):\n" + readFile(webIfcLog);
    return outcome;
  }
  const nlohmann::json result = nlohmann::json::parse(readFile(report), nullptr, false);
  if (!result.is_object()) {
    outcome.findings.push_back("web-ifc wrote no report for " + path + ":\n" + readFile(webIfcLog));
    return outcome;
  }
  const nlohmann::json& verdict = result["verdict"];
  const int alarms = ifc_checkers::falseAlarmsOf(result["messages"], [&](const nlohmann::json& m) {
    return ifc_checkers::isWebIfcFalseAlarm(undrawn, m.value("text", ""));
  });
  int curveOnly = 0;
  for (const nlohmann::json& product : result["derived"]["productsWithRepresentationButNoMesh"]) {
    if (undrawn.isProduct(product.value("expressID", 0u))) ++curveOnly;
  }
  if (!verdict.value("opened", false) || result.value("messagesTruncated", false) ||
      verdict.value("webIfcErrorMessages", 0) - alarms + verdict.value("webIfcApiExceptions", 0) != 0 ||
      verdict.value("derivedFindings", 0) != curveOnly) {
    outcome.findings.push_back("web-ifc found problems in " + path + ":\n" + readFile(webIfcLog));
  }
  return outcome;
}

// Each finding fails the test; a checker that could not run here marks it
// skipped (failed in CI), after the findings of those that ran.
inline void expectCheckersFoundNothing(const CheckerOutcome& outcome) {
  for (const std::string& finding : outcome.findings) ADD_FAILURE() << finding;
  if (!outcome.cannotRun.empty()) SKIP_OR_FAIL_IN_CI(outcome.cannotRun);
}

inline void expectCheckersFindNothing(const std::string& path, const std::string& skip = "") {
  expectCheckersFoundNothing(runCheckers(path, skip));
}

// What ifc-geometry reports on the file (its --json form: storeys, products
// with their class, name, storey, mesh box and triangle count, problems).
// False, with the reason in why, when the tool cannot run here (exit 77 or
// missing) or its report cannot be read.
inline bool readIfcGeometry(const std::string& path, nlohmann::json& report, std::string& why) {
  const std::string tool = std::string(IFC_TOOLS_DIR) + "/ifc-geometry/ifc-geometry";
  if (access(tool.c_str(), X_OK) != 0) {
    why = "no ifc-geometry at " + tool;
    return false;
  }
  const std::string json = ifc_checkers::outputBeside(path, ".geometry.json");
  const std::string command = "'" + tool + "' --json '" + path + "' >'" + json + "' 2>/dev/null";
  const int rc = std::system(command.c_str());
  const int code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  if (code == 77 || code == 2 || code < 0) {
    why = "ifc-geometry could not run (exit " + std::to_string(code) + ")";
    return false;
  }
  report = nlohmann::json::parse(readFile(json), nullptr, false);
  if (report.is_discarded()) {
    why = "ifc-geometry wrote no report for " + path;
    return false;
  }
  return true;
}

// Runs ifc-geometry on the file: a problem it finds (an opening off its
// element, a product far below its storey, a flat solid, a body without a
// mesh) fails the test; skipped where the tool cannot run (failed in CI).
inline void expectGeometryFindsNothing(const std::string& path) {
  nlohmann::json report;
  std::string why;
  if (!readIfcGeometry(path, report, why)) SKIP_OR_FAIL_IN_CI(why);
  EXPECT_TRUE(report["problems"].empty()) << "ifc-geometry found problems in " << path << ":\n"
                                          << report["problems"].dump(1);
}

// What ifc-geometry --compare reports on two exports of one model (its
// --json form: the products whose boxes differ by more than the default
// tolerance, or that are meshed or present in one file only). False, with
// the reason in why, when the tool cannot run here or its report cannot be
// read.
inline bool compareIfcGeometry(const std::string& a, const std::string& b, nlohmann::json& report,
                               std::string& why) {
  const std::string tool = std::string(IFC_TOOLS_DIR) + "/ifc-geometry/ifc-geometry";
  if (access(tool.c_str(), X_OK) != 0) {
    why = "no ifc-geometry at " + tool;
    return false;
  }
  const std::string json = ifc_checkers::outputBeside(a, ".compare.json");
  const std::string command =
      "'" + tool + "' --compare '" + a + "' '" + b + "' --json >'" + json + "' 2>/dev/null";
  const int rc = std::system(command.c_str());
  const int code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  if (code == 77 || code == 2 || code < 0) {
    why = "ifc-geometry --compare could not run (exit " + std::to_string(code) + ")";
    return false;
  }
  report = nlohmann::json::parse(readFile(json), nullptr, false);
  if (report.is_discarded() || !report.contains("differences")) {
    why = "ifc-geometry wrote no comparison of " + a + " and " + b;
    return false;
  }
  return true;
}
