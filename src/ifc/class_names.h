#pragma once
// IFC class names resolved in the run's schema: the instantiable entity a
// name stands for, and the entity choice of a class name as the category
// mapping and the export-as parameters give it, with the few entities that
// IFC2X3 and IFC4 name differently renamed for the run's schema.

#include <string_view>

#include "ifc/entity_type_info.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

// The model's definition of the name when it is instantiable. For an
// abstract one, the first instantiable direct supertype, climbing through
// the first supertype while none decides; the climb ends with none at
// IfcProduct, IfcTypeProduct, IfcGroup or IfcProject, and at the top. None
// when the schema lacks the name.
const VkDAI::Entity* resolveInstantiableEntity(const VkDAI::Model* model, std::string_view name);

// True when the entity is the one its schema calls by the name (any case):
// a schema gives each name to one definition only, so the entity's own name
// answers what a lookup of the name and a comparison of the definitions
// would. False for no entity.
bool isEntityNamed(const VkDAI::Entity* entity, std::string_view name);

// The entity choice of a class name ("IfcWall", "IfcWallType"), always with
// the predefined type "NOTDEFINED". A name that starts with "Ifc" (any case)
// loses a "Type" suffix, is renamed for the run's schema (IFC2X3: IfcBurner,
// IfcElectricDistributionBoard; IFC4 and later: IfcGasTerminal,
// IfcElectricDistributionPoint, IfcElectricHeater) and falls back to
// IfcBuildingElementProxy when the schema holds no entity for it. Any other
// name ("Not Exported") gives the null record.
EntityTypeInfo entityTypeInfoFromClassName(const VkDAI::Model* model, const VkAnsiString& className);

// The entity a class name stands for in the model's schema before any
// fallback, so that a mapping can be judged: the occurrence entity of the
// name without its "Type" suffix and renamed for the schema as above, else
// that type entity. Null for a name the schema holds neither of, or one that
// does not start with "Ifc".
const VkDAI::Entity* findMappedEntity(const VkDAI::Model& model, const VkAnsiString& className);

}  // namespace WQ_IFCEXPORT
