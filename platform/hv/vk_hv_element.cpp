/*
 * Answers questions about one element from what it stores: parameter values found by handle, names
 * reached by opening ids, and geometry built from the items in m_geometry. getGeometry and
 * addGeometryExtents pass those items through the same isDrawn test, so a box covers what would be
 * drawn under default options. Boxes are measured on demand and kept until addGeometry drops them.
 * An id that opens to nothing leads to an empty name or an unconverted number, not to an error.
 */
#include "hv/vk_hv_element.h"

#include <algorithm>
#include <charconv>

#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_geometry_source.h"
#include "hv/vk_hv_gnode.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_param.h"
#include "hv/vk_hv_units.h"
#include "hv/vk_hv_view.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvObject, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvElementHeader, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvElement, VkHvObject);

namespace {
// Twelve significant digits: what a conversion between units leaves in the
// last digits of a round value (899.9999999999999 mm) is not shown.
VkString realText(double v) {
  char buffer[32];
  // General format drops trailing zeros and turns to an exponent at thirteen digits: 123456789012
  // prints in full, 1e12 as 1e+12. Even with a sign and a three-digit exponent the text fits in 32
  // bytes.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 12);
  return VkString::fromUtf8(std::string_view(buffer, result.ptr - buffer));
}

VkString elementName(const VkHvObjectId& id) {
  const auto element = id.openAs<VkHvElement>();
  return element ? element->getElementName() : VkString();
}
}  // namespace

VkHvElement::VkHvElement() = default;
VkHvElement::~VkHvElement() = default;

namespace {
// The projection style of a category; null when it has none.
VkHvObjectId categoryStyle(const VkHvDatabase* db, const VkHvObjectId& category) {
  if (!db || category.isNull()) return VkHvObjectId::kNull;
  const auto tracking =
      VkHvCategoryTracking::cast(db->getAppInfo(VkHv::ManagerType::kCategoryTracking, false).get());
  return tracking ? tracking->getGStyleId(category.getHandle(), VkHvGStyleElem::kProjection)
                  : VkHvObjectId::kNull;
}

// Whether the options ask for the geometry as a plan view shows it.
bool requestsPlanView(const VkHvGeometryOptions& options) {
  const auto view = options.getDbViewId().openAs<VkHvDBView>();
  return view && (view->getViewType() == VkHv::ViewType::kFloorPlan ||
                  view->getViewType() == VkHv::ViewType::kCeilingPlan);
}

// Whether an item is part of the geometry the options ask for.
bool isDrawn(const VkHvGeometrySource& source, const VkHvGeometryOptions& options, bool inPlan) {
  // Solids and voids never come together: an item passes only when its void flag equals the one
  // asked for, so a caller needing both has to ask twice.
  return source.isShownAt(options.getDetailLevel()) && (!source.isPlanViewOnly() || inPlan) &&
         source.isVoid() == options.getVoids();
}
}  // namespace

VkSmartPtr<VkHvGElement> VkHvElement::getGeometry(const VkHvGeometryOptions& options) const {
  // Null means the element has no items at all. When it has items but isDrawn rejects each of
  // them, the result is a root without nodes, so callers must handle both.
  if (m_geometry.isEmpty()) return nullptr;
  auto root = VkRxObjectImpl<VkHvGElement>::createObject();
  const VkHvObjectId style = categoryStyle(getDatabase(), getHeaderCategoryId());
  // The root is drawn in the element's own style, which its items may refine.
  root->info().setGStyleElemId(style);
  const bool inPlan = requestsPlanView(options);
  for (const auto& source : m_geometry) {
    if (!isDrawn(*source, options, inPlan)) continue;
    // One item may add several nodes, so the count before build marks where its own begin: with 2
    // nodes present and 3 added, the loop below styles indices 2 to 4.
    const unsigned first = root->nodes().size();
    source->build(*root);
    const VkHvObjectId sourceStyle =
        source->subcategory().isNull() ? style : categoryStyle(getDatabase(), source->subcategory());
    for (unsigned i = first; i < root->nodes().size(); ++i)
      root->nodes()[i]->info().setGStyleElemId(sourceStyle);
  }
  return root;
}

VkGeExtents3d VkHvElement::getBBox() const {
  // The flag is separate because an invalid box is a proper answer for an element without
  // geometry; testing the box itself would measure such an element on every call.
  if (!m_bboxKnown) {
    VkGeExtents3d box;
    addGeometryExtents(box);
    m_bbox = box;
    m_bboxKnown = true;
  }
  return m_bbox;
}

void VkHvElement::addGeometryExtents(VkGeExtents3d& box) const {
  const VkHvGeometryOptions options;
  const bool inPlan = requestsPlanView(options);
  for (const auto& source : m_geometry) {
    if (isDrawn(*source, options, inPlan)) source->addToExtents(box);
  }
}

VkGeExtents3d VkHvElement::getPlacedBBox(const VkGeMatrix3d& placement) const {
  VkGeMatrix3d turn = placement;
  // Column 3 holds the translation. Clearing it lets placements that differ only in position share
  // one entry: the same turn at x = 10 and at x = 20 builds the geometry once. The entries are
  // compared exactly, so a turn that differs in the last bit takes a slot of its own.
  for (int row = 0; row < 3; ++row) turn(row, 3) = 0.0;
  const auto sameTurn = [&](const PlacedBox& p) {
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        if (p.turn(row, column) != turn(row, column)) return false;
      }
    }
    return true;
  };
  VkGeExtents3d box;
  const auto known = std::find_if(m_placedBoxes.begin(), m_placedBoxes.end(), sameTurn);
  if (known != m_placedBoxes.end()) {
    box = known->box;
  } else if (m_placedBoxes.size() < kPlacedBoxes) {
    if (const VkSmartPtr<VkHvGElement> geometry = getGeometry(VkHvGeometryOptions()))
      geometry->addToExtents(box, turn);
    // Kept even when the box is still invalid, so an element without geometry is not built again
    // for this turn.
    m_placedBoxes.push_back({turn, box});
  } else {
    box = getPlacedBBox(VkGeMatrix3d::kIdentity);
    return box.isValidExtents() ? box.transformBy(placement) : box;
  }
  if (!box.isValidExtents()) return box;
  const VkGeVector3d offset = placement.translation();
  return VkGeExtents3d(box.minPoint() + offset, box.maxPoint() + offset);
}

VkRxObjectPtr VkHvElement::getUniqueCell(const VkRxClass* cls) const {
  for (const VkHvCellPtr& cell : m_cells.getCells())
    if (cell && cell->isKindOf(cls)) return VkRxObjectPtr(cell.get());
  return VkRxObjectPtr();
}

void VkHvElement::addGeometry(const VkSmartPtr<VkHvGeometrySource>& source) {
  m_geometry.append(source);
  // Both caches were measured from the old items, so they go together; keeping either would leave
  // the new item out of later boxes.
  m_bboxKnown = false;
  m_placedBoxes.clear();
}

// Works by virtual call: an instance asks its type, and a VkHvSymbol there answers with the
// element name of its family. A type that is neither symbol nor family passes the question on to
// its own type.
VkString VkHvElement::getFamilyName() const {
  const auto type = m_type.openAs<VkHvElement>();
  return type ? type->getFamilyName() : VkString();
}

VkString VkHvElement::getTypeName() const {
  return elementName(m_type);
}

VkSmartPtr<VkHvElementHeader> VkHvElement::getElementHeader() const {
  return VkRxObjectImpl<VkHvElementHeader>::createObject(m_header.designOption, m_header.family,
                                                         m_header.unplacedOwner);
}

VkHvObjectId VkHvElement::getFamId() const {
  if (!m_header.family.isNull()) return m_header.family;
  const VkHvDatabase* db = getDatabase();
  return db ? db->getObjectId(VkHvDatabase::kInvalidHandle, false) : VkHvObjectId::kNull;
}

VkGUID VkHvElement::getExportId() const {
  const VkHvDatabase* db = getDatabase();
  return db ? db->exportIdOf(m_id.getHandle()) : VkGUID();
}

void VkHvElement::setHeader(const VkHvObjectId& designOption, const VkHvObjectId& family,
                            const VkHvObjectId& unplacedOwner) {
  m_header = {designOption, family, unplacedOwner};
}

// Replaces in place, so a handle occurs once in m_params and findValue can stop at its first
// match. The new value may be of another kind than the old one.
void VkHvElement::setParam(VkHvHandle param, VkHvParamValue value) {
  for (auto& [handle, stored] : m_params) {
    if (handle == param) {
      stored = std::move(value);
      return;
    }
  }
  m_params.emplace_back(param, std::move(value));
}

const VkHvParamValue* VkHvElement::findValue(VkHvHandle param) const {
  for (const auto& [handle, stored] : m_params) {
    if (handle == param) return &stored;
  }
  return nullptr;
}

template <class T>
VkResult VkHvElement::read(VkHvHandle param, T& value) const {
  const VkHvParamValue* stored = param ? findValue(param) : nullptr;
  if (!stored) return eKeyNotFound;
  const T* typed = std::get_if<T>(stored);
  // Kinds must match exactly, without conversion: a stored int read as double gives
  // eNotApplicable, and so does a parameter stored without a value. On either error the caller's
  // variable is left as it was.
  if (!typed) return eNotApplicable;
  value = *typed;
  return eOk;
}

VkResult VkHvElement::getParam(const VkHvObjectId& p, int& v) const {
  return read(p.getHandle(), v);
}
VkResult VkHvElement::getParam(const VkHvObjectId& p, double& v) const {
  return read(p.getHandle(), v);
}
VkResult VkHvElement::getParam(const VkHvObjectId& p, VkString& v) const {
  return read(p.getHandle(), v);
}
VkResult VkHvElement::getParam(const VkHvObjectId& p, VkHvObjectId& v) const {
  return read(p.getHandle(), v);
}
VkResult VkHvElement::getParam(VkHv::BuiltInParameter::Enum p, int& v) const {
  return read<int>(p, v);
}
VkResult VkHvElement::getParam(VkHv::BuiltInParameter::Enum p, double& v) const {
  return read<double>(p, v);
}
VkResult VkHvElement::getParam(VkHv::BuiltInParameter::Enum p, VkString& v) const {
  return read<VkString>(p, v);
}
VkResult VkHvElement::getParam(VkHv::BuiltInParameter::Enum p, VkHvObjectId& v) const {
  return read<VkHvObjectId>(p, v);
}

const VkString& VkHvElement::getParamText(VkHv::BuiltInParameter::Enum param) const {
  static const VkString kNoText;
  const VkHvParamValue* stored = findValue(param);
  const VkString* text = stored ? std::get_if<VkString>(stored) : nullptr;
  return text ? *text : kNoText;
}

namespace {

// A real parameter's value in the unit the project shows its spec type in;
// as it is when the project names no unit for it.
double inDisplayUnit(const VkHvDatabase* db, const VkHvObjectId& param, double value) {
  const auto parameter = VkHvParamElem::cast(param.openObject().get());
  const auto tracking =
      db ? VkHvUnitsTracking::cast(db->getAppInfo(VkHv::ManagerType::kUnitsTracking, false).get())
         : VkSmartPtr<VkHvUnitsTracking>();
  const auto units = tracking ? VkHvUnitsElem::cast(tracking->getUnitsElemId().openObject().get())
                              : VkSmartPtr<VkHvUnitsElem>();
  // The unit is found by way of the parameter's spec type and the project's units element; if
  // either cannot be opened, the stored number is returned. With lengths held in feet and shown in
  // millimetres, 10 becomes 3048.
  if (!parameter || !units || !units->getUnits()) return value;
  const VkHvTypeId unit =
      units->getUnits()->getFormatOptions(parameter->getParamDef()->getSpecTypeId()).getUnitTypeId();
  if (!VkHvUnitUtils::isValidUnit(unit) || unit.nameEquals(VkHvUnitTypeId::kGeneral)) return value;
  return VkHvUnitUtils::convertFromInternalUnits(value, unit);
}

}  // namespace

VkResult VkHvElement::getParamValueAsString(const VkHvObjectId& param, VkString& text) const {
  // Cleared first, so unlike getParam a failed call leaves an empty text, not the caller's old
  // one.
  text.empty();
  const VkHvParamValue* stored = param.isNull() ? nullptr : findValue(param.getHandle());
  if (!stored || std::holds_alternative<std::monostate>(*stored)) return eKeyNotFound;
  if (const int* i = std::get_if<int>(stored)) {
    text.format(L"%d", *i);
  } else if (const double* d = std::get_if<double>(stored)) {
    text = realText(inDisplayUnit(getDatabase(), param, *d));
  } else if (const VkString* s = std::get_if<VkString>(stored)) {
    text = *s;
  } else {
    // What is left must be an element id. A kind added to VkHvParamValue without a branch above
    // would make this std::get throw std::bad_variant_access.
    text = elementName(std::get<VkHvObjectId>(*stored));
  }
  return eOk;
}

void VkHvElement::getParameterSet(VkHvParameterSet& set) const {
  set.clear();
  const VkHvDatabase* db = getDatabase();
  for (const auto& [handle, value] : m_params) {
    if (handle < 0) {
      set.addBuiltIn(static_cast<VkHv::BuiltInParameter::Enum>(handle));
    } else if (db) {
      // User ids are formed through the database; without one they are left out and the set holds
      // the built-in numbers alone.
      set.addUser(db->getObjectId(handle, false));
    }
  }
}

// Looks at every item, not just those isDrawn would pass, so materials of voids and plan-only
// items are included.
VkArray<VkHvObjectId> VkHvElement::getMaterialIds(bool) const {
  VkArray<VkHvObjectId> ids;
  for (const VkSmartPtr<VkHvGeometrySource>& source : m_geometry) {
    if (!source->material().isNull() && !ids.contains(source->material())) ids.append(source->material());
  }
  return ids;
}
