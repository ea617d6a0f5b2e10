/*
 * Keeps one process-wide set of source functions, replaced as a whole by each call, so a pointer
 * left null clears the earlier one.
 */
#include "properties/calculator_sources.h"

namespace WQ_IFCEXPORT {

namespace {

CalculatorSources& registeredSources() {
  static CalculatorSources sources;
  return sources;
}

}  // namespace

void setCalculatorSources(const CalculatorSources& sources) {
  registeredSources() = sources;
}

const CalculatorSources& getCalculatorSources() {
  return registeredSources();
}

}  // namespace WQ_IFCEXPORT
