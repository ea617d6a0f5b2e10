#include "module/export_hooks.h"

#include "ifc/product_collector.h"
#include "properties/element_property_sets.h"

namespace WQ_IFCEXPORT {

void registerExportHooks() {
  setPropertySetWriters({&exportParametersAsPropertySets, &exportElementPropertySets});
}

}  // namespace WQ_IFCEXPORT
