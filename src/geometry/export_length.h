#pragma once
// Single lengths in the export length unit of the run.

namespace WQ_IFCEXPORT {

// The length (internal units) times the scale of the run's length unit plus
// its offset; unchanged when the run registered no length unit.
double toExportLength(double length);

}  // namespace WQ_IFCEXPORT
