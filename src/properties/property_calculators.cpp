/*
 * Defines getCalculatorNames for the calculator classes declared in the header, one macro line per
 * class; the deriving of values is not done here. The header declares the override for every class
 * its macros make, so a calculator added there needs a line here too, or the program will not
 * link. The macros are undefined at the end, which keeps them local to these definitions.
 */
#include "properties/property_calculators.h"

#include <initializer_list>

namespace WQ_IFCEXPORT {

namespace {

// Copies the literals in the order given, so the order in a macro line is the order callers see. A
// new array is built on each call and nothing is cached.
VkArray<VkAnsiString> names(std::initializer_list<const char*> list) {
  VkArray<VkAnsiString> result;
  for (const char* name : list) result.append(VkAnsiString(name));
  return result;
}

}  // namespace

// Most calculators answer the name their class carries; the others list theirs.
#define WQ_CALCULATOR_NAMES(Stem, ...)                                 \
  VkArray<VkAnsiString> Stem##Calculator::getCalculatorNames() const { \
    return names({__VA_ARGS__});                                       \
  }
// #Stem turns the class stem into the answered name, so WQ_CALCULATOR_OWN_NAME(Depth) makes
// DepthCalculator answer "Depth". Renaming such a class therefore changes the name it answers; to
// keep the old name, list it with WQ_CALCULATOR_NAMES, as the Mat classes do.
#define WQ_CALCULATOR_OWN_NAME(Stem) WQ_CALCULATOR_NAMES(Stem, #Stem)

// A name need not belong to one calculator: "NetFloorArea" and "GrossFloorArea" are answered here
// and by SpaceLevelArea, so a name alone does not identify a class.
WQ_CALCULATOR_NAMES(Area, "Area", "NetFloorArea", "GrossFloorArea")
WQ_CALCULATOR_NAMES(Concealed, "Concealed", "ConcealedFlooring", "ConcealedFlooringOffset",
                    "ConcealedCeiling", "ConcealedCeilingOffset")
WQ_CALCULATOR_OWN_NAME(CrossSectionArea)
WQ_CALCULATOR_OWN_NAME(Depth)
WQ_CALCULATOR_OWN_NAME(Diameter)
WQ_CALCULATOR_OWN_NAME(ExtendToStructure)
WQ_CALCULATOR_OWN_NAME(Finish)
WQ_CALCULATOR_OWN_NAME(FireRating)
WQ_CALCULATOR_OWN_NAME(GrossArea)
WQ_CALCULATOR_OWN_NAME(GrossCrossSectionArea)
WQ_CALCULATOR_OWN_NAME(GrossSideArea)
WQ_CALCULATOR_OWN_NAME(GrossSurfaceArea)
WQ_CALCULATOR_OWN_NAME(GrossVolume)
WQ_CALCULATOR_OWN_NAME(GrossWeight)
WQ_CALCULATOR_OWN_NAME(Height)
WQ_CALCULATOR_OWN_NAME(IsExternal)
WQ_CALCULATOR_OWN_NAME(Length)
WQ_CALCULATOR_OWN_NAME(LoadBearing)
WQ_CALCULATOR_NAMES(MatMassDensity, "MassDensity")
WQ_CALCULATOR_NAMES(MatPoissonRatio, "PoissonRatio")
WQ_CALCULATOR_NAMES(MatPorosity, "Porosity")
WQ_CALCULATOR_NAMES(MatShearModulus, "ShearModulus")
WQ_CALCULATOR_NAMES(MatSpecificHeatCapacity, "SpecificHeatCapacity")
WQ_CALCULATOR_NAMES(MatThermalConductivity, "ThermalConductivity")
WQ_CALCULATOR_NAMES(MatThermalExpansionCoefficient, "ThermalExpansionCoefficient")
WQ_CALCULATOR_NAMES(MatYieldStress, "YieldStress")
WQ_CALCULATOR_NAMES(MatYoungModulus, "YoungModulus")
WQ_CALCULATOR_OWN_NAME(NetCrossSectionArea)
WQ_CALCULATOR_OWN_NAME(NetSideArea)
WQ_CALCULATOR_NAMES(NetSurfaceArea, "NetArea", "NetSurfaceArea")
WQ_CALCULATOR_OWN_NAME(NetVolume)
WQ_CALCULATOR_OWN_NAME(NetWeight)
WQ_CALCULATOR_OWN_NAME(NosingLength)
WQ_CALCULATOR_OWN_NAME(NumberOfRiser)
WQ_CALCULATOR_OWN_NAME(NumberOfStoreys)
WQ_CALCULATOR_OWN_NAME(NumberOfTreads)
WQ_CALCULATOR_OWN_NAME(OuterSurfaceArea)
WQ_CALCULATOR_NAMES(Perimeter, "Perimeter", "GrossPerimeter")
WQ_CALCULATOR_OWN_NAME(ProjectedArea)
WQ_CALCULATOR_OWN_NAME(Reference)
WQ_CALCULATOR_OWN_NAME(RiserHeight)
WQ_CALCULATOR_OWN_NAME(Roll)
WQ_CALCULATOR_OWN_NAME(Shape)
WQ_CALCULATOR_OWN_NAME(Span)
WQ_CALCULATOR_NAMES(SpaceLevelArea, "GrossFloorArea", "NetFloorArea")
WQ_CALCULATOR_NAMES(SpaceTemperature, "SpaceTemperatureSummer", "SpaceTemperatureWinter")
WQ_CALCULATOR_OWN_NAME(SpecificZone)
WQ_CALCULATOR_OWN_NAME(Slope)
WQ_CALCULATOR_OWN_NAME(TreadLengthAtInnerSide)
WQ_CALCULATOR_OWN_NAME(TreadLengthAtOffset)
WQ_CALCULATOR_OWN_NAME(TreadLength)
WQ_CALCULATOR_OWN_NAME(Volume)
WQ_CALCULATOR_OWN_NAME(WaistThickness)
WQ_CALCULATOR_OWN_NAME(WalkingLineOffset)
WQ_CALCULATOR_OWN_NAME(Width)

#undef WQ_CALCULATOR_OWN_NAME
#undef WQ_CALCULATOR_NAMES

}  // namespace WQ_IFCEXPORT
