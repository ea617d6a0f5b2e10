#pragma once
// PSDQTO: the store of property-set and quantity-set definitions read from
// the XML definition files of a folder (one definition per file). The export
// creates one store per run that asks for common property sets or base
// quantities and imports every "*.xml" file of the definition folders into it.
//
// This is the store's first stage: it accepts the files it is given and
// remembers their paths; reading the definitions and answering which of them
// apply to an instance arrive with the property-set export.

#include <string>
#include <vector>

class PSDQTO {
 public:
  PSDQTO() = default;
  PSDQTO(const PSDQTO&) = delete;
  PSDQTO& operator=(const PSDQTO&) = delete;

  // Imports one definition file; false when it cannot be read.
  bool importFromXML(const char* path);
  // The files imported, in import order.
  const std::vector<std::string>& importedFiles() const { return m_files; }

 private:
  std::vector<std::string> m_files;
};
