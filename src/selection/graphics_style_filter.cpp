#include "selection/graphics_style_filter.h"

#include "hv/vk_hv_gstyle.h"
#include "kernel/vk_error.h"
#include "run/export_context.h"
#include "selection/element_class.h"
#include "selection/element_filters.h"
#include "selection/mapped_class.h"

namespace WQ_IFCEXPORT {

namespace {

// Whether the node's sub-category lets it into the body: not hidden in the
// export view, and mapped to nothing, to "Default" or to an IFC entity.
bool isExported(VkDAI::Model* model, const VkHvGNode& node, const VkSmartPtr<VkHvDBView>& view) {
  const VkHvObjectId& styleId = node.getGStyleId();
  if (styleId.isNull()) return true;
  const VkRxObjectPtr object = styleId.openObject();
  // A style that no longer opens names no sub-category to leave out.
  if (!object) return true;
  const VkHvObjectId category = VkSmartPtr<VkHvGStyleElem>(object)->getGStyleCategoryId();
  if (category.isNull()) return true;
  if (!getCategoryVisibilityState(category, view)) return false;
  VkAnsiString className;
  getCategoryIfcClassCached(model, category, className);
  if (className.isEmpty() || className.iEquals("Default")) return true;
  return classNameEntity(*model, className).getEntity() != nullptr;
}

template <class Node>
void removeFirstEqual(VkArray<PlacedGeometryNode<Node>>& list, const PlacedNode& dropped) {
  for (unsigned i = 0; i < list.size(); ++i) {
    if (list[i] == dropped) {
      list.removeAt(i);
      return;
    }
  }
}

}  // namespace

VkArray<PlacedNode> filterGeometryByStyleCategory(VkDAI::Model* model, VkArray<PlacedSolid>& solids,
                                                  VkArray<PlacedMesh>& meshes) {
  VkArray<PlacedNode> work;
  for (const PlacedSolid& solid : solids) work.append(solid.asNode());
  for (const PlacedMesh& mesh : meshes) work.append(mesh.asNode());
  const VkSmartPtr<VkHvDBView> view = exportContext()->getExportView();
  VkArray<PlacedNode> kept;
  for (const PlacedNode& record : work) {
    if (!record.node || isExported(model, *record.node, view)) {
      kept.append(record);
    } else if (record.node->isA() == VkHvGeometry::desc()) {
      removeFirstEqual(solids, record);
    } else if (record.node->isA() == VkHvGPolyMesh::desc()) {
      removeFirstEqual(meshes, record);
    }
  }
  return kept;
}

}  // namespace WQ_IFCEXPORT
