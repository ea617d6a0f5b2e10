#pragma once
// A full export run of a small plan drawing, in millimetres exported as
// millimetres: two storey levels (0 and 3 m) with a floor plan of each at
// 1:100, line weights 0.1 mm to 0.5 mm (pens 1 to 3), a dashed line style
// (sub-category 20), a grid type (pen 2, orange), a text type (Arial 2.5 mm,
// blue), and filled region types of a hatch (two grids) in blue and in
// green and of a solid fill, with the readers the drawing tests need.

#include <string>

#include "src/structure/structure_run.h"

namespace WQ_IFCEXPORT::testing {

class DrawingRun : public StructureRun {
 public:
  // The model with the elements given (JSON array members); plan drawings
  // are exported unless told otherwise.
  DrawingRun(const std::string& elements, int fileVersion, bool planDrawings = true);

  unsigned count(const char* entity) const { return instances(entity).size(); }
  // The instance whose attribute holds the text; null when none does.
  VkDAIObjectId findBy(const char* entity, const char* attribute, const std::string& text) const;
  // The axis tags of a family ("UAxes") of a grid.
  VkArray<std::string> axisTags(const VkDAIObjectId& grid, const char* family) const;
  // The items of the product's one representation.
  VkArray<VkDAIObjectId> items(const VkDAIObjectId& product) const;
  // A BOOLEAN attribute.
  bool flag(const VkDAIObjectId& id, const char* attribute) const;
  // A number written under its type's name (IFCPOSITIVELENGTHMEASURE(2.5)), or a plain one.
  double measure(const VkDAIObjectId& id, const char* attribute) const;
  // The style bound to the item, through its style assignment before IFC4;
  // null when the item is not styled.
  VkDAIObjectId styleOf(const VkDAIObjectId& item) const;
};

}  // namespace WQ_IFCEXPORT::testing
