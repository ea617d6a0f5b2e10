#pragma once
// The calls that lower folders make into higher ones go through hooks the
// lower folder declares; this registers every hook with its writer. Run at
// the start of every run, so that every run, whoever started it, has them.
//
//   ProductCollector (ifc) -> the property-set writers (properties)

namespace WQ_IFCEXPORT {

void registerExportHooks();

}  // namespace WQ_IFCEXPORT
