#pragma once
// What the property-set export keeps across one run: the registered set
// descriptions, the property value instances made once and reused, the
// property sets made from type parameters, and the classification manager.
// The descriptions and caches are emptied by the export-wide reset; the
// property calculators are not.

namespace WQ_IFCEXPORT {

// One property-set or quantity-set description (its name, applicable
// entities and entries).
class PropertySetDescription {};
class QuantitySetDescription {};
// A derived property or quantity of an element.
class PropertyCalculator;

class PropertyValueCache {
 public:
  void clear() noexcept;
};

class ParameterPropertySetMap {
 public:
  void clear() noexcept;
};

class ClassificationManager {
 public:
  void clear() noexcept;
};

}  // namespace WQ_IFCEXPORT
