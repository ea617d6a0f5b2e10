#pragma once
// The calculator singletons: one class per derived property or quantity,
// each answering the names listed in property_calculators.cpp. getInstance
// creates the singleton on first use and keeps it for the module's life.
// A calculator holds no value of its own (calculate returns it), so one
// instance serves every element.

#include "properties/property_calculator.h"

namespace WQ_IFCEXPORT {

template <class Derived>
class SingletonCalculator : public PropertyCalculator {
 public:
  static Derived* getInstance() {
    static Derived instance;
    return &instance;
  }
};

// A calculator whose names are registered but which derives nothing yet:
// the properties it would give are left out.
#define WQ_DECLARE_PROPERTY_CALCULATOR(Stem)                                    \
  class Stem##Calculator final : public SingletonCalculator<Stem##Calculator> { \
   public:                                                                      \
    VkArray<VkAnsiString> getCalculatorNames() const override;                  \
  };
// A calculator that derives its value (in the file of its group).
#define WQ_DECLARE_COMPUTING_CALCULATOR(Stem)                                                   \
  class Stem##Calculator final : public SingletonCalculator<Stem##Calculator> {                 \
   public:                                                                                      \
    VkArray<VkAnsiString> getCalculatorNames() const override;                                  \
    std::optional<CalculatedValue> calculate(const CalculationRequest& request) const override; \
  };

WQ_DECLARE_COMPUTING_CALCULATOR(Area)
WQ_DECLARE_COMPUTING_CALCULATOR(Concealed)
WQ_DECLARE_COMPUTING_CALCULATOR(CrossSectionArea)
WQ_DECLARE_COMPUTING_CALCULATOR(Depth)
WQ_DECLARE_COMPUTING_CALCULATOR(Diameter)
WQ_DECLARE_COMPUTING_CALCULATOR(ExtendToStructure)
WQ_DECLARE_COMPUTING_CALCULATOR(Finish)
WQ_DECLARE_COMPUTING_CALCULATOR(FireRating)
WQ_DECLARE_COMPUTING_CALCULATOR(GrossArea)
WQ_DECLARE_COMPUTING_CALCULATOR(GrossCrossSectionArea)
WQ_DECLARE_COMPUTING_CALCULATOR(GrossSideArea)
WQ_DECLARE_COMPUTING_CALCULATOR(GrossSurfaceArea)
WQ_DECLARE_COMPUTING_CALCULATOR(GrossVolume)
WQ_DECLARE_COMPUTING_CALCULATOR(GrossWeight)
WQ_DECLARE_COMPUTING_CALCULATOR(Height)
WQ_DECLARE_COMPUTING_CALCULATOR(IsExternal)
WQ_DECLARE_COMPUTING_CALCULATOR(Length)
WQ_DECLARE_COMPUTING_CALCULATOR(LoadBearing)
WQ_DECLARE_COMPUTING_CALCULATOR(MatMassDensity)
WQ_DECLARE_COMPUTING_CALCULATOR(MatPoissonRatio)
WQ_DECLARE_COMPUTING_CALCULATOR(MatPorosity)
WQ_DECLARE_COMPUTING_CALCULATOR(MatShearModulus)
WQ_DECLARE_COMPUTING_CALCULATOR(MatSpecificHeatCapacity)
WQ_DECLARE_COMPUTING_CALCULATOR(MatThermalConductivity)
WQ_DECLARE_COMPUTING_CALCULATOR(MatThermalExpansionCoefficient)
WQ_DECLARE_COMPUTING_CALCULATOR(MatYieldStress)
WQ_DECLARE_COMPUTING_CALCULATOR(MatYoungModulus)
WQ_DECLARE_COMPUTING_CALCULATOR(NetCrossSectionArea)
WQ_DECLARE_COMPUTING_CALCULATOR(NetSideArea)
WQ_DECLARE_COMPUTING_CALCULATOR(NetSurfaceArea)
WQ_DECLARE_COMPUTING_CALCULATOR(NetVolume)
WQ_DECLARE_COMPUTING_CALCULATOR(NetWeight)
WQ_DECLARE_COMPUTING_CALCULATOR(NosingLength)
WQ_DECLARE_COMPUTING_CALCULATOR(NumberOfRiser)
WQ_DECLARE_COMPUTING_CALCULATOR(NumberOfStoreys)
WQ_DECLARE_COMPUTING_CALCULATOR(NumberOfTreads)
WQ_DECLARE_COMPUTING_CALCULATOR(OuterSurfaceArea)
WQ_DECLARE_COMPUTING_CALCULATOR(Perimeter)
WQ_DECLARE_COMPUTING_CALCULATOR(ProjectedArea)
WQ_DECLARE_COMPUTING_CALCULATOR(Reference)
WQ_DECLARE_COMPUTING_CALCULATOR(RiserHeight)
WQ_DECLARE_PROPERTY_CALCULATOR(Roll)
WQ_DECLARE_PROPERTY_CALCULATOR(Shape)
WQ_DECLARE_COMPUTING_CALCULATOR(Span)
WQ_DECLARE_COMPUTING_CALCULATOR(SpaceLevelArea)
WQ_DECLARE_COMPUTING_CALCULATOR(SpaceTemperature)
WQ_DECLARE_COMPUTING_CALCULATOR(SpecificZone)
WQ_DECLARE_COMPUTING_CALCULATOR(Slope)
WQ_DECLARE_COMPUTING_CALCULATOR(TreadLengthAtInnerSide)
WQ_DECLARE_COMPUTING_CALCULATOR(TreadLengthAtOffset)
WQ_DECLARE_COMPUTING_CALCULATOR(TreadLength)
WQ_DECLARE_COMPUTING_CALCULATOR(Volume)
WQ_DECLARE_COMPUTING_CALCULATOR(WaistThickness)
WQ_DECLARE_COMPUTING_CALCULATOR(WalkingLineOffset)
WQ_DECLARE_COMPUTING_CALCULATOR(Width)

// Relates the sets of a room to the storey of its level; the room keeps
// its own sets when its level was not exported as a storey.
class SpaceLevelDescriptionCalculator final : public DescriptionCalculator {
 public:
  static const SpaceLevelDescriptionCalculator* getInstance();
  VkDAIObjectId findRelatedObject(VkDAI::Model& model, const VkHvElement& element) const override;
};

#undef WQ_DECLARE_COMPUTING_CALCULATOR
#undef WQ_DECLARE_PROPERTY_CALCULATOR

}  // namespace WQ_IFCEXPORT
