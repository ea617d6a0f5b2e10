#pragma once
// What the model reader knows while it reads one file: the database it
// fills, the units of the file, every id the file declares and its kind, and
// the parameter definitions by name. Its readers check each value and fail
// on the value's path (see VkHvJsonCursor).

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "ge/vk_ge_matrix3d.h"
#include "ge/vk_ge_point2d.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_handle_map.h"
#include "hv/vk_hv_json_cursor.h"
#include "hv/vk_hv_param.h"

// The largest id a file may declare (2^53 - 1, the largest integer every
// JSON tool reads exactly).
inline constexpr long long kVkHvMaxModelId = (1LL << 53) - 1;
// Every length and coordinate of a file lies within 10,000 km of zero, more
// than any map coordinate on Earth; a length that must be positive (a depth,
// a width, a thickness) is at least 0.001 mm, less than which makes no solid.
// Values beyond are refused on their path, rather than failing much later
// with a message that names neither the value nor where it is.
inline constexpr double kVkHvMaxModelLengthMetres = 1e7;
inline constexpr double kVkHvMinPositiveLengthMetres = 1e-6;

class VkHvModelSolidsAhead;

class VkHvModelReadContext {
 public:
  enum class Kind {
    kCategory,
    kParameter,
    kMaterial,
    kLevel,
    kPhase,
    kOptionSet,
    kOption,
    kView,
    kFamily,
    kType,
    kElement,
    kLinePattern,
    kFillPattern,
    kStructuralAsset,
    kThermalAsset
  };

  explicit VkHvModelReadContext(VkHvDatabase& db) : m_db(db) {}
  VkHvDatabase& db() const { return m_db; }

  // Units of the file: "units": {"length": "m" | "mm" | "ft", "angle": "deg" | "rad"}.
  void readUnits(const VkHvJsonCursor& units);
  bool fileIsImperial() const { return m_lengthScale == 1.0; }
  // A length or coordinate within kVkHvMaxModelLengthMetres of zero.
  double length(const VkHvJsonCursor& value) const;
  double angle(const VkHvJsonCursor& value) const { return scaled(value, m_angleScale); }
  // A positive length, at least kVkHvMinPositiveLengthMetres.
  double positiveLength(const VkHvJsonCursor& value) const;
  // [x, y, z] in file lengths; [u, v] for 2D points.
  VkGePoint3d point3(const VkHvJsonCursor& value) const;
  VkGePoint2d point2(const VkHvJsonCursor& value) const;
  // [x, y, z] without units, not of zero length.
  VkGeVector3d direction(const VkHvJsonCursor& value) const;
  // A coordinate system {"origin", "xAxis", "yAxis"} or {"origin", "rotation"}
  // (about z); the axes are made orthonormal. Absent members default to the
  // world's.
  VkGeMatrix3d frame(const VkHvJsonCursor& value) const;
  // A number of a spec type in the file's units, converted to internal units.
  double measure(const VkHvTypeId& spec, const VkHvJsonCursor& value) const;

  // Records an id the file declares; fails on the id's path when it is not
  // a positive integer up to kVkHvMaxModelId or was declared before.
  VkHvHandle declare(const VkHvJsonCursor& id, Kind kind);
  // Room for the ids the file declares, when their number is known.
  void expectIds(std::size_t count) { m_ids.reserve(count); }
  // The id of an object of one of the kinds, given as an integer.
  VkHvObjectId refer(const VkHvJsonCursor& value, std::initializer_list<Kind> kinds) const;
  // A category: a built-in key ("WALLS"), a built-in number, or a declared id.
  VkHvObjectId category(const VkHvJsonCursor& value) const;
  // A handle for an object the reader makes itself (after every file id).
  VkHvHandle newHandle() { return ++m_lastHandle; }

  // A check that needs the whole file read first (a connection to a
  // connector of an element further down the file). The reader runs the
  // checks in the order they came, once every element is read; a check
  // fails by throwing, naming the path it was made for.
  void defer(std::function<void()> check) { m_deferred.push_back(std::move(check)); }
  void runDeferred();

  // The solids made ahead of the reader while it reads the elements; null
  // while none are.
  const VkHvModelSolidsAhead* solidsAhead() const { return m_solidsAhead; }
  void setSolidsAhead(const VkHvModelSolidsAhead* ahead) { m_solidsAhead = ahead; }

  void defineParameter(const VkHvJsonCursor& name, VkHvHandle handle, const VkHvParamDef& def);
  // A parameter named by a built-in key or by the name of a declared parameter.
  VkHvObjectId parameter(const VkHvJsonCursor& name) const;
  // "parameters": {"<built-in key or parameter name>": value, ...} stored on the element.
  void readParameters(const VkHvJsonCursor& parameters, VkHvElement& element) const;

 private:
  struct Declared {
    Kind kind;
    VkHvJsonDocument::Node node;  // of the id, for its path in a message
  };
  struct NamedParameter {
    VkHvHandle handle;
    VkHvParamDef def;
  };
  double scaled(const VkHvJsonCursor& value, double scale) const;
  VkHvParamValue parameterValue(const VkHvJsonCursor& value, const VkHvParamDef& def) const;

  VkHvDatabase& m_db;
  double m_lengthScale = 1.0;
  const char* m_lengthUnit = "ft";
  double m_angleScale = 1.0;
  VkHvHandleMap<Declared> m_ids;
  VkHvHandle m_lastHandle = 0;
  std::map<std::string, NamedParameter> m_parameters;
  std::vector<std::function<void()>> m_deferred;
  const VkHvModelSolidsAhead* m_solidsAhead = nullptr;
};
