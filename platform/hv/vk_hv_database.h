#pragma once
// VkHvDatabase holds one building model (or one family document) in memory:
// the table of its objects by handle, the built-in categories and parameters
// (negative handles, present from creation), the application-information
// managers and what it knows of the file it was read from. Internal units are
// feet and radians. Objects live as long as their database.

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_handle_map.h"
#include "hv/vk_hv_host_app_services.h"
#include "hv/vk_hv_iterator.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_guid.h"
#include "kernel/vk_rx_object.h"

class VkHvElement;

namespace VkHv {
namespace DisplayUnitSystem {
enum Enum : int { kMetric = 0, kImperial = 1 };
}  // namespace DisplayUnitSystem
}  // namespace VkHv

class VkHvDatabase : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvDatabase);

 public:
  using ElementIterator = VkHvIterator<VkSmartPtr<VkHvElement>>;
  // The handle of the invalid id: every database has an entry for it that
  // never holds an object.
  static constexpr VkHvHandle kInvalidHandle = -1;

  // A new database with only its built-in categories and parameters: a
  // project model, or a family document when isModel is false.
  static VkSmartPtr<VkHvDatabase> createObject(bool isModel = true);
  ~VkHvDatabase() override;

  // True for a project model, false for a family document.
  bool isModel() const { return m_isModel; }

  // The id of the handle. Without create, the null id when the database has
  // no entry for it; with create, an empty entry is made (an id that opens to
  // nothing until an object is added under it).
  VkHvObjectId getObjectId(VkHvHandle handle, bool create) const;
  // Stores the element under the handle and gives it its id. Throws
  // VkError(eDuplicateKey) when the handle holds an object already and
  // VkError(eInvalidArgument) for handles 0 and -1. Positive handles join the
  // element table, and the element is tracked under its header category
  // (which must be set before).
  VkHvObjectId addElement(VkHvHandle handle, VkHvElement* element);
  // Room for about count more objects, when their number is known.
  void expectObjects(std::size_t count);
  // A positive handle no object uses yet.
  VkHvHandle newHandle() const { return m_maxHandle + 1; }

  // The elements of the table (positive handles) in the order they were
  // added, then, with includeBuiltIns, the built-in categories and parameters.
  std::unique_ptr<ElementIterator> newElemTableIterator(bool includeBuiltIns) const;
  // The number of elements in the table (built-ins not counted).
  std::size_t elementCount() const { return m_table.size(); }
  // The element at that place of the table (0 to elementCount() - 1),
  // borrowed: a walk that keeps only some elements counts a reference only
  // for those it keeps, not for every element it passes.
  VkHvElement* elementAt(std::size_t place) const { return m_table[place]; }

  // The manager of that type; null when the database has none and create is false.
  VkRxObjectPtr getAppInfo(int managerType, bool create) const;
  // The manager of that type, made on first use.
  template <class T>
  VkSmartPtr<T> appInfo(int managerType) {
    return VkSmartPtr<T>(getAppInfo(managerType, true).get());
  }

  VkHvHostAppServices* appServices() const { return m_appServices.get(); }
  const VkHvBasicFileInfo& getBasicFileInfo() const { return m_fileInfo; }
  VkHvBasicFileInfo& basicFileInfo() { return m_fileInfo; }
  // VkHv::DisplayUnitSystem: how the project shows its values.
  int getDisplayUnitSystem() const { return m_displayUnitSystem; }
  void setDisplayUnitSystem(int system) { m_displayUnitSystem = system; }

  // The export id of the element under a handle: the same for the same
  // database identity and handle, different for different handles.
  VkGUID exportIdOf(VkHvHandle handle) const;
  void setIdentity(const VkGUID& guid) { m_identity = guid; }

 protected:
  explicit VkHvDatabase(bool isModel);

 private:
  class TableIterator;
  VkHvObjectIdEntry* entry(VkHvHandle handle, bool create) const;
  void addBuiltIns();

  bool m_isModel;
  int m_displayUnitSystem = VkHv::DisplayUnitSystem::kMetric;
  // Entries never move, so ids may point at them. Making an empty entry does
  // not change what the database holds, hence mutable.
  mutable std::deque<VkHvObjectIdEntry> m_entries;
  mutable VkHvHandleMap<VkHvObjectIdEntry*> m_byHandle;
  // The elements as their entries hold them, for walks that would otherwise
  // go through each entry and cast its object back to an element.
  std::vector<VkHvElement*> m_table;
  std::vector<VkHvElement*> m_builtIns;
  VkHvHandle m_maxHandle = 0;
  mutable std::map<int, VkRxObjectPtr> m_appInfo;
  VkSmartPtr<VkHvHostAppServices> m_appServices;
  VkHvBasicFileInfo m_fileInfo;
  VkGUID m_identity;
};
using VkHvDatabasePtr = VkSmartPtr<VkHvDatabase>;
