#pragma once
// A run of a small model of materials for the material export: materials of
// known colours and names, wall and floor types of layers, a family type of
// two materials, and one element of each, set up for a file version and
// ready for the material services to be called by hand.

#include <string>

#include "hv/vk_hv_element.h"
#include "src/structure/structure_run.h"

namespace WQ_IFCEXPORT::testing {

// Material ids of the model.
enum MaterialHandle : VkHvHandle {
  kBrick = 1,  // (255, 128, 0), transparency 25, category "Masonry"
  kPlaster = 2,
  kConcrete = 3,
  kNamedA = 4,
  kNamedB = 5,
  kOtherA = 6,  // a second material named "A"
  kOtherB = 7,  // a second material named "B"
  kGlass = 8,   // ventilated layers of priority 40
};
// A sub-category of floors in Plaster: its elements take Plaster where their
// layers name no material.
constexpr VkHvHandle kScreedCategory = 50;
// Type and element ids.
enum ElementHandle : VkHvHandle {
  kPlasterBrickPlaster =
      101,  // wall type: Plaster 0.01, Brick 0.2, Plaster 0.01 (metres; the export writes millimetres)
  kConcreteBrickConcrete = 102,  // wall type: Concrete 0.1, Brick 0.2, Concrete 0.1
  kGlassBrick = 103,             // wall type: Glass 0.05, Brick 0.2
  kConcreteFloorType = 111,      // floor type: Concrete 0.25
  kDeskType = 141,               // family type drawn in Brick and Plaster
  kWall = 1000,                  // of kPlasterBrickPlaster, 3 m high
  kSecondWall = 1001,            // of kPlasterBrickPlaster
  kThirdWall = 1002,             // of kConcreteBrickConcrete
  kGlassWall = 1003,             // of kGlassBrick, flipped
  kFloor = 1010,
  kCeiling = 1011,
  kDesk = 1020,
  kPlainDesk = 1021,
  kShape = 1030,  // a direct shape drawn in Brick
  kPipe = 1040,   // pipes in the material-reference categories
  kOtherPipe = 1041,
};

class MaterialsRun : public StructureRun {
 public:
  // More elements may be appended (each with its leading comma).
  explicit MaterialsRun(int fileVersion, const std::string& moreElements = "");

  VkHvObjectId id(VkHvHandle handle) const;
  VkHvElementPtr element(VkHvHandle handle) const;
  // An IfcBuildingElementProxy of the element, known as its instance.
  VkDAIObjectId product(VkHvHandle handle);
  // The IfcMaterial's Name.
  std::string materialName(const VkDAIObjectId& material) const { return text(material, "Name"); }
};

}  // namespace WQ_IFCEXPORT::testing
