#pragma once
// Whether one element is exported at all: its own and its type's export
// setting decide when they are set; otherwise its IFC class decides, taken
// from the category mapping, with the IFC entities of option ExcludeList
// left out. The per-element step asks it of every element of a project
// model, openings not admitted.

class VkHvElement;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

class MappedClass;

// The export setting: 1 export, 3 decide by class, anything else do not
// export. The element's own non-zero value counts as it is; from the type
// only 1 and 2 count; 3 when neither says.
int getExportToIfcSetting(const VkHvElement& element, const VkHvElement* type);
// 1 (export) or 0 (do not export). The element's type id must open to an
// element or nothing (else VkError_NotThatKindOfClass).
int getElementExportability(const VkDAI::Model& model, const VkHvElement& element, bool openingsAdmitted);
bool isElementKindExportable(const VkDAI::Model& model, const VkHvElement& element, bool openingsAdmitted);
// The same with the element's mapped class, which the caller hands on to
// the element's class assignment.
bool isElementKindExportable(const VkDAI::Model& model, const VkHvElement& element, bool openingsAdmitted,
                             const MappedClass& mapped);
// The class-based part: a class that resolves to an IFC entity not in
// ExcludeList, or "Default". An empty class counts as IfcGroup for area
// schemes and element groups and as IfcSystem for electrical systems.
bool isClassExportable(const VkDAI::Model& model, const VkHvElement& element, bool openingsAdmitted);

}  // namespace WQ_IFCEXPORT
