/*
 * Checks which solids and meshes survive a filter on the category of their graphics style. A
 * StyledRun sets up the styles in one export run, each case builds one node per listed style, and
 * filterGeometryByStyleCategory then edits the two lists in place and returns the kept nodes.
 * Copies of the lists taken just before the call show whether a list's buffer was replaced, and
 * still hold the records the call took out. The category table and its cache are global, so a
 * StyledRun removes its entries when it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hv/vk_hv_category_elem.h"
#include "hv/vk_hv_gpoly_mesh.h"
#include "hv/vk_hv_gstyle.h"
#include "run/export_state.h"
#include "selection/category_class_table.h"
#include "selection/graphics_style_filter.h"
#include "src/geometry/geometry_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

constexpr VkHvHandle kFurniture = -2000080;  // a built-in category, which a view can hide

// The run's styles: none, one of a sub-category the mapping does not
// export, one of a category the export view hides, one of a sub-category
// mapped to an IFC entity.
class StyledRun {
 public:
  StyledRun() {
    const auto notExported = m_run.hv().add<VkHvCategoryElem>(L"hidden lines");
    m_notExported = notExported->objectId().getHandle();
    getCategoryClassTable()[m_notExported] = "Not Exported";
    const auto walls = m_run.hv().add<VkHvCategoryElem>(L"wall cores");
    m_mapped = walls->objectId().getHandle();
    getCategoryClassTable()[m_mapped] = "IfcWall";
    m_styles[Style::kNotExported] = styleOf(notExported->objectId());
    // This category gets no entry in the class table here, so hiding it in the view is the only
    // thing the set-up does against it.
    m_styles[Style::kHiddenInView] = styleOf(m_run.db()->getObjectId(kFurniture, false));
    m_styles[Style::kMapped] = styleOf(walls->objectId());
    m_run.useExportView(2)->hideCategory(kFurniture);
  }
  // The table and the cache outlive the run. If a later run handed out the same handle, an entry
  // left behind would decide for a category it was not made for.
  ~StyledRun() {
    getCategoryClassTable().erase(m_notExported);
    getCategoryClassTable().erase(m_mapped);
    getCategoryClassCache().clear();
  }
  // A copy would share the two handles, and the first of the pair to end would take the table
  // entries away from the other.
  StyledRun(const StyledRun&) = delete;
  StyledRun& operator=(const StyledRun&) = delete;

  // kStyleCount only sizes m_styles. The slot of kNone stays default-constructed and draw does not
  // read it.
  enum Style { kNone, kNotExported, kHiddenInView, kMapped, kStyleCount };
  VkDAI::Model* model() const { return m_run.model(); }
  void draw(VkHvGNode& node, Style style) const {
    if (style != kNone) node.info().setGStyleElemId(m_styles[style]);
  }

 private:
  VkHvObjectId styleOf(const VkHvObjectId& category) {
    const auto style = m_run.hv().add<VkHvGStyleElem>(L"style");
    style->setStyle(category, VkHvCmColor(), VkHvObjectId());
    return style->objectId();
  }

  GeometryRun m_run;
  VkHvHandle m_notExported = 0;
  VkHvHandle m_mapped = 0;
  VkHvObjectId m_styles[kStyleCount];
};

// Reduces a list to node addresses, so that one comparison checks both identity and order. The
// pointers hold no reference: the lists or their copies must keep the nodes alive.
std::vector<const VkHvGNode*> nodesOf(const VkArray<PlacedNode>& list) {
  std::vector<const VkHvGNode*> nodes;
  for (const PlacedNode& record : list) nodes.push_back(record.node.get());
  return nodes;
}

template <class Node>
std::vector<const VkHvGNode*> nodesOf(const VkArray<PlacedGeometryNode<Node>>& list) {
  std::vector<const VkHvGNode*> nodes;
  for (const PlacedGeometryNode<Node>& record : list) nodes.push_back(record.node.get());
  return nodes;
}

}  // namespace

// The kept nodes come solids first, then meshes, each in its list's order;
// the dropped ones leave their lists, the others stay where they were. A
// list the filter keeps whole is left sharing its buffer with its copies.
TEST(GraphicsStyleFilter, KeepsTheExportedNodesInOrderAndTakesTheOthersOutOfTheirLists) {
  using S = StyledRun;
  // keptSolids and keptMeshes run parallel to solids and meshes: entry i tells whether node i
  // survives, so each pair needs the same length.
  struct Case {
    const char* name;
    std::vector<S::Style> solids;
    std::vector<S::Style> meshes;
    std::vector<bool> keptSolids;
    std::vector<bool> keptMeshes;
  };
  const Case cases[] = {
      {"nothing styled", {S::kNone, S::kNone}, {S::kNone}, {true, true}, {true}},
      {"a mapped sub-category", {S::kMapped}, {S::kMapped}, {true}, {true}},
      {"the first solid not exported",
       {S::kNotExported, S::kNone, S::kMapped},
       {S::kNone},
       {false, true, true},
       {true}},
      {"a solid hidden in the view between kept ones",
       {S::kNone, S::kHiddenInView, S::kNone},
       {},
       {true, false, true},
       {}},
      {"a mesh not exported, a solid hidden",
       {S::kHiddenInView},
       {S::kNone, S::kNotExported},
       {false},
       {true, false}},
      {"everything dropped", {S::kNotExported}, {S::kHiddenInView}, {false}, {false}},
      {"no geometry", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    const StyledRun run;
    VkArray<PlacedSolid> solids;
    VkArray<PlacedMesh> meshes;
    std::vector<const VkHvGNode*> kept, solidsLeft, meshesLeft;
    for (std::size_t i = 0; i < c.solids.size(); ++i) {
      // The index also goes into the translation, which gives each solid a matrix of its own:
      // solid 2 is moved by (0, 2, 0). A record that came back with a neighbour's matrix would
      // fail the comparison at the end.
      const VkSmartPtr<VkHvGeometry> solid = boxSolid(VkGePoint3d(static_cast<double>(i), 0, 0), 1, 1, 1);
      run.draw(*solid, c.solids[i]);
      solids.append({solid, translation(0, static_cast<double>(i), 0)});
      if (!c.keptSolids[i]) continue;
      kept.push_back(solid.get());
      solidsLeft.push_back(solid.get());
    }
    for (std::size_t i = 0; i < c.meshes.size(); ++i) {
      const auto mesh = VkHvGPolyMesh::create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, VkHvObjectId());
      run.draw(*mesh, c.meshes[i]);
      meshes.append({mesh, VkGeMatrix3d()});
      if (!c.keptMeshes[i]) continue;
      kept.push_back(mesh.get());
      meshesLeft.push_back(mesh.get());
    }
    // The copies share their buffers with the lists until one side is changed. They must be taken
    // after the last append, which would otherwise split the buffers by itself and spoil the
    // sharing checks.
    const VkArray<PlacedSolid> solidsBefore = solids;
    const VkArray<PlacedMesh> meshesBefore = meshes;

    const VkArray<PlacedNode> result = filterGeometryByStyleCategory(run.model(), solids, meshes);

    EXPECT_EQ(nodesOf(result), kept) << c.name;
    EXPECT_EQ(nodesOf(solids), solidsLeft) << c.name;
    EXPECT_EQ(nodesOf(meshes), meshesLeft) << c.name;
    // Three solids with one dropped leave 2 of 3, so the buffer must differ. An empty list also
    // has equal sizes, 0 and 0, but is expected not to share, hence the second condition.
    EXPECT_EQ(solids.sharesBufferWith(solidsBefore),
              solidsLeft.size() == c.solids.size() && !solids.isEmpty())
        << c.name;
    EXPECT_EQ(meshes.sharesBufferWith(meshesBefore),
              meshesLeft.size() == c.meshes.size() && !meshes.isEmpty())
        << c.name;
    // Mesh records match no solid and pass through without a check, so only the matrices of solids
    // are compared here.
    for (const PlacedNode& record : result) {
      for (const PlacedSolid& solid : solidsBefore) {
        if (record.node.get() != solid.node.get()) continue;
        EXPECT_TRUE(record == solid) << c.name << ": the matrix is lost";
      }
    }
  }
}
