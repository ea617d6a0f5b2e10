/*
 * Fills and hands out the map that leads from a property or quantity name to the calculator
 * answering it. Registration walks a fixed list of shared calculator instances and enters each of
 * their names, the first entry of a name being kept. Until registerPropertyCalculators has run the
 * map is empty and a look-up by name finds nothing.
 */
#include "properties/calculator_registry.h"

#include "properties/property_calculators.h"

namespace WQ_IFCEXPORT {

PropertyCalculatorRegistry& getPropertyCalculatorRegistry() {
  // Made on the first call and kept until the process ends, so the returned reference stays valid
  // and all callers see the same map.
  static PropertyCalculatorRegistry registry;
  return registry;
}

// May be called again without harm: names already present keep their calculator, and no entry is
// removed or replaced. A new calculator has to be added to the list to be found by name, and its
// place matters if it shares a name with another.
void registerPropertyCalculators() {
  // The order decides which calculator owns a name that two answer: area
  // before the space-level area, so the latter is registered under none.
  // The roll and shape calculators are not looked up by name.
  PropertyCalculator* const calculators[] = {
      AreaCalculator::getInstance(),
      ConcealedCalculator::getInstance(),
      CrossSectionAreaCalculator::getInstance(),
      DepthCalculator::getInstance(),
      DiameterCalculator::getInstance(),
      ExtendToStructureCalculator::getInstance(),
      FinishCalculator::getInstance(),
      FireRatingCalculator::getInstance(),
      GrossAreaCalculator::getInstance(),
      GrossCrossSectionAreaCalculator::getInstance(),
      GrossSideAreaCalculator::getInstance(),
      GrossSurfaceAreaCalculator::getInstance(),
      GrossVolumeCalculator::getInstance(),
      GrossWeightCalculator::getInstance(),
      HeightCalculator::getInstance(),
      IsExternalCalculator::getInstance(),
      LengthCalculator::getInstance(),
      LoadBearingCalculator::getInstance(),
      MatMassDensityCalculator::getInstance(),
      MatPoissonRatioCalculator::getInstance(),
      MatPorosityCalculator::getInstance(),
      MatShearModulusCalculator::getInstance(),
      MatSpecificHeatCapacityCalculator::getInstance(),
      MatThermalConductivityCalculator::getInstance(),
      MatThermalExpansionCoefficientCalculator::getInstance(),
      MatYieldStressCalculator::getInstance(),
      MatYoungModulusCalculator::getInstance(),
      NetCrossSectionAreaCalculator::getInstance(),
      NetSideAreaCalculator::getInstance(),
      NetSurfaceAreaCalculator::getInstance(),
      NetVolumeCalculator::getInstance(),
      NetWeightCalculator::getInstance(),
      NosingLengthCalculator::getInstance(),
      NumberOfRiserCalculator::getInstance(),
      NumberOfStoreysCalculator::getInstance(),
      NumberOfTreadsCalculator::getInstance(),
      OuterSurfaceAreaCalculator::getInstance(),
      PerimeterCalculator::getInstance(),
      ProjectedAreaCalculator::getInstance(),
      ReferenceCalculator::getInstance(),
      RiserHeightCalculator::getInstance(),
      SpanCalculator::getInstance(),
      SpaceLevelAreaCalculator::getInstance(),
      SpaceTemperatureCalculator::getInstance(),
      SpecificZoneCalculator::getInstance(),
      SlopeCalculator::getInstance(),
      TreadLengthAtInnerSideCalculator::getInstance(),
      TreadLengthAtOffsetCalculator::getInstance(),
      TreadLengthCalculator::getInstance(),
      VolumeCalculator::getInstance(),
      WaistThicknessCalculator::getInstance(),
      WalkingLineOffsetCalculator::getInstance(),
      WidthCalculator::getInstance(),
  };
  // The map stores bare pointers and deletes none of them, so the instances must live as long as
  // the registry.
  PropertyCalculatorRegistry& registry = getPropertyCalculatorRegistry();
  for (PropertyCalculator* calculator : calculators) {
    // emplace leaves an existing key untouched, which is what makes the order of the list count.
    // If two calculators both give the name X, the one listed first stays under X; assigning
    // through the index operator would let the last one win instead. A calculator with several
    // names gets one entry for each name still free.
    for (const VkAnsiString& name : calculator->getCalculatorNames()) registry.emplace(name, calculator);
  }
}

}  // namespace WQ_IFCEXPORT
