/*
 * Keeps elements under handles through one entry per handle. An id points at its entry, so it can
 * be handed out before its object exists and opens to that object once addElement fills the entry.
 * Creation makes the invalid id's entry and then the built-ins, before a caller can add anything.
 * Positive and negative handles go to separate lists, which the iterator walks one after the
 * other. Managers are made on first request and kept by type.
 */
#include "hv/vk_hv_database.h"

#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_built_in_parameter.h"
#include "hv/vk_hv_category_elem.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_param.h"
#include "hv/vk_hv_pen_widths.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvDatabase, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvCategoryElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvParamElem, VkHvElement);

// Walks the element table, then (when asked) the built-ins, by position.
class VkHvDatabase::TableIterator : public ElementIterator {
 public:
  TableIterator(const VkHvDatabase& db, bool includeBuiltIns, std::size_t position = 0)
      : m_db(db), m_includeBuiltIns(includeBuiltIns), m_position(position) {}

  VkSmartPtr<VkHvElement> current() const override { return VkSmartPtr<VkHvElement>(at(m_position)); }
  // The database keeps its elements alive while it iterates them.
  const VkSmartPtr<VkHvElement>* lendCurrent() const override { return &m_lent.lend(at(m_position)); }
  bool done() const override { return at(m_position) == nullptr; }
  bool step() override {
    // At the end the position no longer moves, so further steps keep returning false.
    if (!done()) ++m_position;
    return !done();
  }
  std::unique_ptr<ElementIterator> clone() const override {
    return std::make_unique<TableIterator>(m_db, m_includeBuiltIns, m_position);
  }

 private:
  // Positions run through the table and on into the built-ins: with 3 table elements, position 4
  // is the built-in at 1. Null past the end is what done() tests. The table's size is read on each
  // call, so an element added while the walk is still in the table is reached too.
  VkHvElement* at(std::size_t i) const {
    if (i < m_db.m_table.size()) return m_db.m_table[i];
    i -= m_db.m_table.size();
    return m_includeBuiltIns && i < m_db.m_builtIns.size() ? m_db.m_builtIns[i] : nullptr;
  }

  const VkHvDatabase& m_db;
  bool m_includeBuiltIns;
  std::size_t m_position;
  mutable VkHvLentPtr<VkHvElement> m_lent;
};

VkHvDatabase::VkHvDatabase(bool isModel)
    : m_isModel(isModel), m_appServices(VkRxObjectImpl<VkHvHostAppServices>::createObject()) {}

VkHvDatabase::~VkHvDatabase() = default;

VkSmartPtr<VkHvDatabase> VkHvDatabase::createObject(bool isModel) {
  auto db = VkRxObjectImpl<VkHvDatabase>::createObject(isModel);
  // Made directly because addElement refuses this handle.
  db->entry(kInvalidHandle, true);
  db->addBuiltIns();
  return db;
}

void VkHvDatabase::addBuiltIns() {
  for (const VkHvBuiltInCategoryInfo& c : vkhvBuiltInCategories()) {
    auto category = VkRxObjectImpl<VkHvCategoryElem>::createObject();
    category->setElementName(c.label);
    // The parent may come later in the table: its entry is made now.
    if (c.parent != VkHv::BuiltInCategory::kInvalid)
      category->setParentCategoryId(getObjectId(c.parent, true));
    addElement(c.id, category.get());
  }
  for (const VkHvBuiltInParameterInfo& p : vkhvBuiltInParameters()) {
    auto param = VkRxObjectImpl<VkHvParamElem>::createObject(
        VkHvParamDef(p.caption, p.storage, p.specTypeId, p.groupTypeId, p.parameterTypeId));
    addElement(p.id, param.get());
  }
}

VkHvObjectIdEntry* VkHvDatabase::entry(VkHvHandle handle, bool create) const {
  if (VkHvObjectIdEntry* const* found = m_byHandle.find(handle)) return *found;
  // Handle 0 gets no entry even with create, so getObjectId answers it with the null id.
  if (!create || handle == 0) return nullptr;
  VkHvObjectIdEntry& e = m_entries.emplace_back();
  e.handle = handle;
  e.database = const_cast<VkHvDatabase*>(this);
  m_byHandle.emplace(handle, &e);
  return &e;
}

void VkHvDatabase::expectObjects(std::size_t count) {
  m_byHandle.reserve(m_byHandle.size() + count);
  m_table.reserve(m_table.size() + count);
}

VkHvObjectId VkHvDatabase::getObjectId(VkHvHandle handle, bool create) const {
  return VkHvObjectId(entry(handle, create));
}

VkHvObjectId VkHvDatabase::addElement(VkHvHandle handle, VkHvElement* element) {
  if (handle == 0 || handle == kInvalidHandle) {
    throw VkError(eInvalidArgument, VkString::formatted(L"Handle %lld names no object", handle));
  }
  VkHvObjectIdEntry* e = entry(handle, true);
  // The entry may be older than its object, made by getObjectId for a reference that came first.
  // Such an entry is empty and is filled here. Both checks come before the element and the lists
  // are touched.
  if (e->object) throw VkError(eDuplicateKey, VkString::formatted(L"Handle %lld is taken", handle));
  e->object = element;
  element->m_id = VkHvObjectId(e);
  (handle > 0 ? m_table : m_builtIns).push_back(element);
  // Starting from 0, the maximum ignores the built-ins' negative handles. After adding 500 and
  // then 20, newHandle() gives 501.
  if (handle > m_maxHandle) m_maxHandle = handle;
  const VkHvObjectId& category = element->getHeaderCategoryId();
  // The header category is read once, here; setting it later does not track the element.
  if (!category.isNull()) {
    appInfo<VkHvElementTracking>(VkHv::ManagerType::kElementTracking)
        ->track(category.getHandle(), element->isKindOf(VkHvSymbol::desc()), element->m_id);
  }
  return element->m_id;
}

std::unique_ptr<VkHvDatabase::ElementIterator> VkHvDatabase::newElemTableIterator(
    bool includeBuiltIns) const {
  return std::make_unique<TableIterator>(*this, includeBuiltIns);
}

namespace {
// A new manager type needs a case here: getAppInfo turns null into an exception.
VkRxObjectPtr makeManager(int type) {
  namespace M = VkHv::ManagerType;
  switch (type) {
    case M::kElementTracking:
      return VkRxObjectImpl<VkHvElementTracking>::createObject();
    case M::kCategoryTracking:
      return VkRxObjectImpl<VkHvCategoryTracking>::createObject();
    case M::kPenWidthTableInfo:
      return VkRxObjectImpl<VkHvPenWidthTableInfo>::createObject();
    case M::kLevelPlanViewTracking:
      return VkRxObjectImpl<VkHvLevelPlanViewTracking>::createObject();
    case M::kUnitsTracking:
      return VkRxObjectImpl<VkHvUnitsTracking>::createObject();
    case M::kUniqueElementsTracking:
      return VkRxObjectImpl<VkHvUniqueElementsTracking>::createObject();
    case M::kDesignOptionSetTracking:
      return VkRxObjectImpl<VkHvDesignOptionSetTracking>::createObject();
    default:
      return nullptr;
  }
}
}  // namespace

VkRxObjectPtr VkHvDatabase::getAppInfo(int managerType, bool create) const {
  const auto found = m_appInfo.find(managerType);
  if (found != m_appInfo.end()) return found->second;
  // Without create, an unknown type gives null just like one not made yet; only with create does
  // it throw.
  if (!create) return nullptr;
  VkRxObjectPtr manager = makeManager(managerType);
  if (!manager) {
    throw VkError(eNotApplicable,
                  VkString::formatted(L"The database has no manager of type %d", managerType));
  }
  m_appInfo.emplace(managerType, manager);
  return manager;
}

VkGUID VkHvDatabase::exportIdOf(VkHvHandle handle) const {
  std::array<std::uint8_t, 16> bytes = m_identity.bytes();
  const auto h = static_cast<std::uint64_t>(handle);
  // Mixes the handle, lowest byte first, into the last eight bytes of a copy of the identity; the
  // first eight stay. Handle 258 (0x102) changes byte 8 by XOR with 2 and byte 9 by XOR with 1.
  // XOR with a fixed identity can be undone, so two handles cannot give the same id.
  for (int i = 0; i < 8; ++i) bytes[8 + i] ^= static_cast<std::uint8_t>(h >> (8 * i));
  return VkGUID(bytes);
}
