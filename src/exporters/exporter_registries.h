#pragma once
// The bookkeeping of the building element exporters across one run: the
// instances recorded per element, the openings and fillings written after
// the elements, the per-type data of family types and the arrays of the
// covering export. Each is emptied by the export-wide reset.

namespace WQ_IFCEXPORT {

class ElementInstanceSets {
 public:
  void clear() noexcept;
};

class DeferredOpeningRegistry {
 public:
  void clear() noexcept;
};

class FamilyTypeDataCache {
 public:
  void clear() noexcept;
};

class CoveringArrays {
 public:
  void clear() noexcept;
};

}  // namespace WQ_IFCEXPORT
