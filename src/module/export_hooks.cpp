/*
 * Passes the addresses of higher-level functions to setters, so lower-level code can call them
 * through stored pointers; registering again simply passes the same functions.
 */
#include "module/export_hooks.h"

#include "exporters/stair_type_analysis.h"
#include "ifc/product_collector.h"
#include "materials/host_layer_set_usage.h"
#include "properties/calculator_sources.h"
#include "properties/element_property_sets.h"

namespace WQ_IFCEXPORT {

void registerExportHooks() {
  setPropertySetWriters({&exportParametersAsPropertySets, &exportElementPropertySets});
  setCalculatorSources({&getFinishLayerMaterialIds, &getRunBaseLineLength});
}

}  // namespace WQ_IFCEXPORT
