#pragma once
// Assemblies of the project structure: assembly instances by their mapped
// class, beam systems (BEAM_GRID) and trusses (TRUSS) as element assemblies.

class VkHvAssemblyInstance;
class VkHvJoistSystem;
class VkHvTrussElement;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

class ProductCollector;

void exportAssemblyInstance(VkDAI::Model& model, const VkHvAssemblyInstance& assembly,
                            ProductCollector& collector);
void exportBeamSystemAssembly(VkDAI::Model& model, const VkHvJoistSystem& beamSystem,
                              ProductCollector& collector);
void exportTrussAssembly(VkDAI::Model& model, const VkHvTrussElement& truss, ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
