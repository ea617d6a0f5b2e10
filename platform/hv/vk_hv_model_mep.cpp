/*
 * Builds the connectors of runs and family instances, and the logical connectors of MEP systems,
 * from the file's entries. A connector gets its frame, domain, type and system while its entry is
 * read, but joins go through context.defer, because the partner's entry may not have been read
 * yet. A deferred join finds the partner by index, compares domains and records each connector in
 * the other. A system also waits for its members' connectors before it makes its own. Deferred
 * work holds references and plain pointers, so the elements and connectors must live until it has
 * run.
 */
#include "hv/vk_hv_model_mep.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_mep.h"
#include "hv/vk_hv_model_names.h"
#include "hv/vk_hv_system_classification.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"

namespace {
using Kind = VkHvModelReadContext::Kind;
namespace Type = VkHv::ConnectorType;
namespace Domain = VkHv::ConnectorDomain;
namespace Flow = VkHv::FlowDirection;

const VkHvNamed<int> kTypes[] = {{"end", Type::kEnd},
                                 {"curve", Type::kCurve},
                                 {"physical", Type::kPhysical},
                                 {"reference", Type::kReference}};
const VkHvNamed<int> kDomains[] = {{"duct", Domain::kHvac},
                                   {"pipe", Domain::kPiping},
                                   {"electrical", Domain::kElectrical},
                                   {"cableTrayConduit", Domain::kCableTrayConduit},
                                   {"undefined", Domain::kUndefined}};
const VkHvNamed<int> kFlows[] = {
    {"out", Flow::kOut}, {"in", Flow::kIn}, {"bidirectional", Flow::kBidirectional}};

// Serves the messages only; a value without a row in kDomains reads as undefined.
const char* domainName(int domain) {
  for (const auto& row : kDomains) {
    if (row.value == domain) return row.name;
  }
  return "undefined";
}

// Deferred work keeps the path of a value as text instead of its cursor, and reports through this.
[[noreturn]] void failAt(const std::string& path, const std::string& reason) {
  throw VkError(eInvalidInput, VkString::fromUtf8(path + ": " + reason));
}

// The connectors of a run or a family instance; null for any other element
// and for one without connectors.
VkHvConnectorManagerPtr connectorsOf(const VkHvElement* element) {
  if (const auto* curve = VkHvRbsCurve::cast(element).get()) return curve->getConnectorManager();
  if (const auto* instance = VkHvFamilyInstance::cast(element).get())
    return instance->getBaseConnectorManager();
  return VkHvConnectorManagerPtr();
}

// The id of an MEP system (a duct, pipe or electrical system).
VkHvObjectId systemNamed(const VkHvModelReadContext& context, const VkHvJsonCursor& value,
                         const VkHvModelElementLookup& lookup) {
  const VkHvObjectId id = context.refer(value, {Kind::kElement});
  // refer proves only that the id is some element; the cast tells whether it is a system.
  if (!VkHvRbsSystem::cast(lookup(id)))
    value.fail("id " + std::to_string(id.getHandle()) + " is not an MEP system");
  return id;
}

// The frame from "origin", "direction" (the way the connector faces, its Z
// axis) and "xAxis" (made square to it; by default a horizontal one).
VkGeMatrix3d connectorFrame(const VkHvModelReadContext& context, const VkHvJsonCursor& entry) {
  const VkGePoint3d origin = context.point3(entry["origin"]);
  // Must be of unit length, or z.dot(x) below would not measure the part of x along z.
  const VkGeVector3d z = context.direction(entry["direction"]).normal();
  VkGeVector3d x = z.perpVector();
  if (const auto xAxis = entry.optional("xAxis")) {
    x = context.direction(*xAxis).normal();
    // An x parallel to z would have no length left to normalise once its part along z is taken
    // off.
    if (x.isParallelTo(z)) xAxis->fail("parallel to the direction");
    // With z (0, 0, 1) and x (0.6, 0, 0.8) the dot product is 0.8, which leaves (0.6, 0, 0) and,
    // normalised, (1, 0, 0).
    x = (x - z * z.dot(x)).normal();
  }
  VkGeMatrix3d frame;
  // The order z cross x keeps the frame right-handed: z (0, 0, 1) and x (1, 0, 0) give y (0, 1,
  // 0).
  frame.setCoordSystem(origin, x, z.cross(x), z);
  return frame;
}

// Joins the connector to the one a "connectedTo" entry names, both ways,
// once every element is read.
void deferConnection(VkHvModelReadContext& context, const VkHvJsonCursor& link, VkHvConnector& connector,
                     const VkHvModelElementLookup& lookup) {
  const VkHvJsonCursor elementValue = link["element"];
  const VkHvObjectId otherId = context.refer(elementValue, {Kind::kElement});
  const VkHvElement* other = lookup(otherId);
  // The kind of the other element is known already, so it is checked while the cursor is at hand;
  // whether the connector exists has to wait.
  if (!VkHvRbsCurve::cast(other) && !VkHvFamilyInstance::cast(other)) {
    elementValue.fail("element " + std::to_string(otherId.getHandle()) + " has no connectors");
  }
  const VkHvJsonCursor indexValue = link["connector"];
  const int index = indexValue.integer(0, std::numeric_limits<int>::max());
  // The connector is captured by reference, so the manager holding it must stay alive until this
  // runs. Two paths are kept: a missing partner is reported at the connector number, an impossible
  // pair at the whole link.
  context.defer([&connector, other, otherId, index, path = link.path(), indexPath = indexValue.path()] {
    const VkHvConnectorManagerPtr connectors = connectorsOf(other);
    const VkHvConnectorPtr partner = connectors ? connectors->lookupConnector(index) : VkHvConnectorPtr();
    if (!partner) {
      failAt(indexPath,
             "element " + std::to_string(otherId.getHandle()) + " has no connector " + std::to_string(index));
    }
    // Objects are compared, not elements, so two different connectors of one element may be
    // joined.
    if (partner.get() == &connector) failAt(path, "a connector cannot join itself");
    if (partner->getDomain() != connector.getDomain()) {
      failAt(path, std::string("joins a ") + domainName(connector.getDomain()) + " connector to a " +
                       domainName(partner->getDomain()) + " one");
    }
    connector.joinTo(partner->getConnectorId());
    partner->joinTo(connector.getConnectorId());
  });
}

// What an element supplies to its connectors where an item says nothing: runs number from 0 and
// supply a domain, family instances number from 1 and supply none.
struct ConnectorDefaults {
  int firstIndex;
  int domain;  // -1: each connector names its own
  VkHvObjectId system;
};

// "connectors": the element's connectors, numbered from firstIndex in list
// order; null when the entry lists none.
VkHvConnectorManagerPtr readConnectors(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                       const ConnectorDefaults& defaults,
                                       const VkHvModelElementLookup& lookup) {
  const auto list = entry.optional("connectors");
  if (!list || list->size() == 0) return VkHvConnectorManagerPtr();
  const VkHvObjectId owner = vkhvEntryId(context, entry);
  auto connectors = VkRxObjectImpl<VkHvConnectorManager>::createObject();
  for (std::size_t i = 0; i < list->size(); ++i) {
    const VkHvJsonCursor item = list->at(i);
    const auto domain = item.optional("domain");
    // The item's own domain wins over the default. With -1 as the default the item is asked for
    // its domain in any case, as there is nothing to fall back on.
    const int domainValue =
        domain || defaults.domain < 0 ? vkhvValueNamed(item["domain"], kDomains) : defaults.domain;
    // The number follows from the place in the list: with firstIndex 1 the third item (i = 2)
    // becomes connector 3, which is the number a "connectedTo" entry has to give.
    auto connector = VkRxObjectImpl<VkHvConnector>::createObject(
        owner, defaults.firstIndex + static_cast<int>(i),
        vkhvValueNamed(item, "type", kTypes, static_cast<int>(Type::kEnd)), domainValue);
    connector->setFrame(connectorFrame(context, item));
    if (const auto flow = item.optional("flow")) connector->setDirection(vkhvValueNamed(*flow, kFlows));
    const auto system = item.optional("system");
    connector->setMEPSystem(system ? systemNamed(context, *system, lookup) : defaults.system);
    if (const auto classification = item.optional("classification"))
      connector->setSystemType(vkhvValueNamed(*classification, vkhvSystemClassifications()));
    // A single link may be given bare, without a list around it.
    if (const auto links = item.optional("connectedTo")) {
      if (links->isArray()) {
        for (std::size_t j = 0; j < links->size(); ++j)
          deferConnection(context, links->at(j), *connector, lookup);
      } else {
        deferConnection(context, *links, *connector, lookup);
      }
    }
    connectors->addConnector(connector);
  }
  return connectors;
}

// The kind of run decides the domain; whatever is not a duct, pipe or wire counts as cable tray or
// conduit.
int curveDomain(const VkHvElement& element) {
  if (VkHvRbsDuctCurve::cast(&element)) return Domain::kHvac;
  if (VkHvRbsPipeCurve::cast(&element)) return Domain::kPiping;
  if (VkHvRbsWireCurve::cast(&element)) return Domain::kElectrical;
  return Domain::kCableTrayConduit;
}

// The connector a system's own connector refers to for one element: the
// element's first connector in the system, else its first connector, else
// the element as a whole.
VkHvConnectorId memberConnector(const VkHvElement& element, const VkHvObjectId& elementId,
                                const VkHvObjectId& system) {
  const VkHvConnectorManagerPtr connectors = connectorsOf(&element);
  // The index -1 cannot be mistaken for a connector read from the file, as those are numbered from
  // 0 or 1.
  if (!connectors || connectors->getConnectors().isEmpty())
    return VkHvConnectorId(elementId, -1, Type::kInvalid);
  for (const VkHvConnectorPtr& connector : connectors->getConnectors()) {
    VkHvObjectId own;
    // own counts only when the call returns eOk; otherwise the connector is passed over.
    if (connector->getMEPSystem(own) == eOk && own == system) return connector->getConnectorId();
  }
  return connectors->getConnectors()[0]->getConnectorId();
}
}  // namespace

void vkhvReadMepCurveFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                            const VkHvModelElementLookup& lookup) {
  // The cast is not checked, so the caller must pass a run.
  auto& curve = static_cast<VkHvRbsCurve&>(element);
  // Must come before the connectors are read, since getMEPSystemId below supplies the system of
  // those that name none.
  if (const auto system = entry.optional("system"))
    curve.setMEPSystemId(systemNamed(context, *system, lookup));
  curve.setConnectorManager(
      readConnectors(context, entry, {0, curveDomain(element), curve.getMEPSystemId()}, lookup));
}

void vkhvReadInstanceConnectors(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                VkHvFamilyInstance& instance, const VkHvModelElementLookup& lookup) {
  // An instance may mix domains, such as a duct and an electrical connector on one piece of
  // equipment, so no default is given for the domain or the system.
  instance.setConnectorManager(readConnectors(context, entry, {1, -1, VkHvObjectId::kNull}, lookup));
}

void vkhvReadMepSystemFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                             const VkHvModelElementLookup& lookup) {
  auto& system = static_cast<VkHvRbsSystem&>(element);
  const VkHvJsonCursor members = entry["members"];
  // Holds the members in file order and then the base equipment, which is linked but not added as
  // a held element here. The deferred step relies on this order.
  std::vector<std::pair<VkHvObjectId, const VkHvElement*>> linked;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const VkHvObjectId id = context.refer(members.at(i), {Kind::kElement});
    system.addHeldElem(id);
    linked.emplace_back(id, lookup(id));
  }
  if (const auto base = entry.optional("baseEquipment")) {
    const VkHvObjectId id = context.refer(*base, {Kind::kElement});
    linked.emplace_back(id, lookup(id));
  }
  if (auto* electrical = VkHvRbsElectricalSystem::cast(&element).get()) {
    if (const auto classification = entry.optional("classification"))
      electrical->setSystemType(vkhvValueNamed(*classification, vkhvSystemClassifications()));
  }
  // The members' connectors are read by then, whatever the order of the file.
  const VkHvObjectId self = vkhvEntryId(context, entry);
  const bool hasBase = entry.has("baseEquipment");
  // The system's connectors are numbered as linked is ordered: three members get 0 to 2 and the
  // base equipment gets 3. The list is moved into the action because the local one ends with this
  // call.
  context.defer([&system, linked = std::move(linked), self, hasBase] {
    auto connectors = VkRxObjectImpl<VkHvConnectorManager>::createObject();
    for (std::size_t i = 0; i < linked.size(); ++i) {
      auto connector = VkRxObjectImpl<VkHvConnector>::createObject(self, static_cast<int>(i), Type::kLogical,
                                                                   Domain::kUndefined);
      // The join is recorded on the system's side only; the member's connector is read, not
      // changed.
      connector->joinTo(memberConnector(*linked[i].second, linked[i].first, self));
      connectors->addConnector(connector);
    }
    // The base equipment was appended last, so the last connector is the one made for it.
    if (hasBase) system.addBaseConnectorId(connectors->getConnectors().last()->getConnectorId());
    system.setConnectorMgr(connectors);
  });
}

void vkhvReadMepTypeFields(const VkHvJsonCursor& entry, VkHvSymbol& type) {
  const auto classification = entry.optional("classification");
  // Leaving before the cast lets a type of any other kind pass as long as it gives no
  // classification.
  if (!classification) return;
  auto* systemType = VkHvRbsSystemType::cast(&type).get();
  if (!systemType) classification->fail("only system types have a classification");
  systemType->setBasicSystemType(vkhvValueNamed(*classification, vkhvSystemClassifications()));
}
