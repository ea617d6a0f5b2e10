#pragma once
// The caches of the material export: material names, material instances,
// the usage keys of layer and profile usages, layer sets, and the
// presentation styles made per element handle. Each is emptied by the
// export-wide reset.

namespace WQ_IFCEXPORT {

class MaterialNameCache {
 public:
  void clear() noexcept;
};

class MaterialInstanceCache {
 public:
  void clear() noexcept;
};

class MaterialUsageKeyCache {
 public:
  void clear() noexcept;
};

class MaterialLayerSetCache {
 public:
  void clear() noexcept;
};

class PresentationStyleCache {
 public:
  void clear() noexcept;
};

}  // namespace WQ_IFCEXPORT
