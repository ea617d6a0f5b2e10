/*
 * Builds the entries of a base-quantity set. The three public adders differ only in the parameter
 * their source names; each gives the source its calculator and passes it to append, which makes
 * the entry and stores it in the set. Every entry built here starts with exactly one source.
 */
#include "properties/quantity_set_description.h"

#include "run/export_context.h"

namespace WQ_IFCEXPORT {

QuantitySetDescription::QuantitySetDescription(const VkString& stem, const VkDAI::Entity* entity) {
  setName(exportContext()->isBeforeIfc4() ? VkString(L"BaseQuantities") : L"Qto_" + stem + L"BaseQuantities");
  // A schema without the entity gives a set that applies to nothing; a null
  // definition in the set would break every coverage test.
  if (entity) getEntityDefinitions().insert(entity);
}

QuantitySetEntry& QuantitySetDescription::append(const VkString& name, const PropertySource& source,
                                                 int kind) {
  QuantitySetEntry entry(name);
  entry.getSources().append(source);
  // createEntryQuantity tries a source's parameter only when isUsable() holds, so this runs on the
  // entry's own copy of the source, before the entry itself is copied into the set.
  entry.getSources()[0].updateUsable();
  entry.setKind(kind);
  // The reference points into the array, which may move its elements as it grows: finish with it
  // before adding the next entry.
  return m_quantities[m_quantities.append(entry)];
}

QuantitySetEntry& QuantitySetDescription::addEntry(const VkString& name, int kind,
                                                   const PropertyCalculator* calculator) {
  return addEntryWithParameter(name, name, kind, calculator);
}

QuantitySetEntry& QuantitySetDescription::addEntryWithParameter(const VkString& name,
                                                                const VkString& parameterName, int kind,
                                                                const PropertyCalculator* calculator) {
  PropertySource source(parameterName);
  source.setCalculator(calculator);
  return append(name, source, kind);
}

QuantitySetEntry& QuantitySetDescription::addEntryWithBuiltInParameter(const VkString& name,
                                                                       const VkHvObjectId& builtInParameter,
                                                                       int kind,
                                                                       const PropertyCalculator* calculator) {
  PropertySource source(name, builtInParameter);
  source.setCalculator(calculator);
  return append(name, source, kind);
}

}  // namespace WQ_IFCEXPORT
