#include "selection/graphics_style_filter.h"

#include <utility>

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

// Appends the list's exported nodes to kept, in order, and takes the others
// out of the list. The list is read through a const view and written only
// when a node is dropped: a list that keeps everything, as nearly every one
// does, is neither copied out of a buffer it shares nor given a buffer when
// empty.
template <class Node>
void keepExported(VkDAI::Model* model, const VkSmartPtr<VkHvDBView>& view,
                  VkArray<PlacedGeometryNode<Node>>& list, VkArray<PlacedNode>& kept) {
  const VkArray<PlacedGeometryNode<Node>> read = list;
  for (const PlacedGeometryNode<Node>& record : read) {
    if (!record.node || isExported(model, *record.node, view)) {
      kept.append(record.asNode());
    } else {
      // The first equal entry: an equal one earlier in the list goes in its stead.
      for (unsigned i = 0; i < list.size(); ++i) {
        if (std::as_const(list)[i] == record) {
          list.removeAt(i);
          break;
        }
      }
    }
  }
}

}  // namespace

VkArray<PlacedNode> filterGeometryByStyleCategory(VkDAI::Model* model, VkArray<PlacedSolid>& solids,
                                                  VkArray<PlacedMesh>& meshes) {
  const VkSmartPtr<VkHvDBView> view = exportContext()->getExportView();
  VkArray<PlacedNode> kept(solids.size() + meshes.size());
  keepExported(model, view, solids, kept);
  keepExported(model, view, meshes, kept);
  return kept;
}

}  // namespace WQ_IFCEXPORT
