/*
 * Checks how a material's colour and percentages become a surface style, how the colour of an
 * element's category is chosen, and how the presentation style cache hands out its entries. The
 * style tests export through exportSurfaceStyle and read the resulting instances back. The colour
 * test alters one category style step by step, and the cache test fills and empties one shared
 * cache, so the statements in both depend on their order.
 */
#include <gtest/gtest.h>

#include "dai/vk_dai_values.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_gstyle.h"
#include "ifc/creators_presentation.h"
#include "materials/material_caches.h"
#include "materials/surface_styles.h"
#include "run/export_state.h"
#include "src/materials/materials_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

// Reads a number that is wrapped in a typed value, as the two specular attributes are;
// Transparency is a plain real and goes through run.real. The -1.0 left for a value of another
// kind matches no expected number, so the test fails visibly.
double typedReal(const MaterialsRun& run, const VkDAIObjectId& id, const char* attribute) {
  const VkRxValue value = run.open(id)->getAttr(attribute);
  double real = -1.0;
  if (const auto* typed = value.as<VkDAI::TypedValue>()) typed->value().getValue(real);
  return real;
}

// The projection style of the element's category, to be given a colour and material.
VkSmartPtr<VkHvGStyleElem> categoryStyle(MaterialsRun& run, VkHvHandle element) {
  // The path runs from the element's header category to that category's projection style. The
  // style belongs to the category, not to the element, and the result can be null, so the caller
  // checks it first.
  const auto tracking = run.database().appInfo<VkHvCategoryTracking>(VkHv::ManagerType::kCategoryTracking);
  const VkHvElementPtr e = run.element(element);
  return tracking->getGStyleId(e->getHeaderCategoryId().getHandle(), VkHvGStyleElem::kProjection)
      .openAs<VkHvGStyleElem>();
}

}  // namespace

TEST(SurfaceStyles, AMaterialGetsOneStyleOfItsColourAndRatiosOfItsPercentages) {
  for (const int fileVersion : {3, 10, 11}) {
    MaterialsRun run(fileVersion);
    const VkDAIObjectId style = exportSurfaceStyle(run.model(), run.id(kBrick));
    // Asking again must return the same instance, and the count below confirms that no second
    // style was added.
    EXPECT_EQ(exportSurfaceStyle(run.model(), run.id(kBrick)), style) << fileVersion;
    ASSERT_EQ(run.instances("IfcSurfaceStyle").size(), 1u);
    EXPECT_EQ(run.text(style, "Name"), "Brick");
    EXPECT_EQ(run.text(style, "Side"), "BOTH");
    const VkDAIObjectId rendering = run.refs(style, "Styles")[0];
    const VkDAIObjectId colour = run.ref(rendering, "SurfaceColour");
    EXPECT_DOUBLE_EQ(run.real(colour, "Red"), 1.0);
    // Channels of 0 to 255 are divided by 255, so 128 becomes about 0.502.
    EXPECT_DOUBLE_EQ(run.real(colour, "Green"), 128 / 255.0);
    EXPECT_DOUBLE_EQ(run.real(colour, "Blue"), 0.0);
    // Transparency and smoothness are percentages in the database, ratios of 0 to 1 in the file.
    EXPECT_DOUBLE_EQ(run.real(rendering, "Transparency"), 0.25);
    // Smoothness 40 is divided by 100, while shininess 32 is written unscaled as the highlight.
    EXPECT_DOUBLE_EQ(typedReal(run, rendering, "SpecularColour"), 0.4);
    EXPECT_DOUBLE_EQ(typedReal(run, rendering, "SpecularHighlight"), 32.0);
    EXPECT_EQ(run.text(rendering, "ReflectanceMethod"), "NOTDEFINED");
  }
}

TEST(SurfaceStyles, AStyleDeletedFromTheModelIsMadeAgain) {
  MaterialsRun run(10);
  const VkDAIObjectId first = exportSurfaceStyle(run.model(), run.id(kBrick));
  // The id remembered for Brick now points to a deleted instance. The next export has to notice
  // this, or it would return a dead reference.
  run.model()->deleteInstance(first);
  const VkDAIObjectId second = exportSurfaceStyle(run.model(), run.id(kBrick));
  EXPECT_TRUE(second.isValid());
  EXPECT_NE(second, first);
}

TEST(SurfaceStyles, ANoObjectIdOrAMaterialWithoutColourHasNoStyleAndAnotherElementIsRefused) {
  MaterialsRun run(10);
  EXPECT_TRUE(exportSurfaceStyle(run.model(), VkHvObjectId()).isNull());
  // No colour is no appearance: nothing to write, least of all black.
  EXPECT_TRUE(exportSurfaceStyle(run.model(), run.id(kNamedA)).isNull());
  EXPECT_TRUE(run.instances("IfcColourRgb").isEmpty());
  // The id is valid but belongs to a wall. An exception keeps this mistake apart from the null
  // result of a material without colour.
  EXPECT_THROW(exportSurfaceStyle(run.model(), run.id(kWall)), VkError_NotThatKindOfClass);
}

TEST(CategoryColor, StyleColourMaterialColourOrGrey) {
  MaterialsRun run(10);
  const VkSmartPtr<VkHvGStyleElem> style = categoryStyle(run, kShape);
  ASSERT_TRUE(style);
  // Starts at 0.0 so that the 1.0 expected below proves the call has written it.
  double opacity = 0.0;
  // Black without a material counts as no colour, which gives the grey of 127.
  style->setStyle(style->getGStyleCategoryId(), VkHvCmColor(0, 0, 0), VkHvObjectId());
  EXPECT_EQ(getCategoryColor(*run.element(kShape), opacity), VkHvCmColor(127, 127, 127));
  EXPECT_DOUBLE_EQ(opacity, 1.0);
  style->setStyle(style->getGStyleCategoryId(), VkHvCmColor(10, 20, 30), VkHvObjectId());
  EXPECT_EQ(getCategoryColor(*run.element(kShape), opacity), VkHvCmColor(10, 20, 30));
  // Once a material is set, its colour wins over the style's own 10, 20, 30. It also brings the
  // opacity: transparency 25 gives 1 - 0.25 = 0.75.
  style->setStyle(style->getGStyleCategoryId(), VkHvCmColor(10, 20, 30), run.id(kBrick));
  EXPECT_EQ(getCategoryColor(*run.element(kShape), opacity), VkHvCmColor(255, 128, 0));
  EXPECT_DOUBLE_EQ(opacity, 0.75);
  EXPECT_EQ(colorOrGrey(VkHvCmColor()), VkHvCmColor(127, 127, 127));
}

TEST(PresentationStyleCache, KeepsTheFirstInstanceAndALookupConsumesALiveEntry) {
  MaterialsRun run(3);
  const VkDAIObjectId surface = exportSurfaceStyle(run.model(), run.id(kBrick));
  // Two assignments of the same surface style are still separate instances, so the ids show which
  // one the cache kept.
  const VkDAIObjectId first = createIfcPresentationStyleAssignment(run.model(), {surface});
  const VkDAIObjectId second = createIfcPresentationStyleAssignment(run.model(), {surface});
  PresentationStyleCache& cache = getPresentationStyleCache();
  addStyleInstance(cache, run.id(kBrick), first);
  addStyleInstance(cache, run.id(kBrick), second);
  addStyleInstance(cache, run.id(kPlaster), VkDAIObjectId());
  EXPECT_EQ(findStyleInstance(cache, run.id(kBrick)), first);
  // The lookup above removed the entry. The null also shows that the second instance was dropped
  // when added, not queued behind the first.
  EXPECT_TRUE(findStyleInstance(cache, run.id(kBrick)).isNull());
  // A null instance leaves nothing to find.
  EXPECT_TRUE(findStyleInstance(cache, run.id(kPlaster)).isNull());
  // A live instance of another kind is not handed out, and is gone all the same.
  addStyleInstance(cache, run.id(kConcrete), surface);
  EXPECT_TRUE(findStyleInstance(cache, run.id(kConcrete)).isNull());
  // An existing entry would keep a new one out, so getting this instance back proves that the
  // failed lookup removed the surface style.
  addStyleInstance(cache, run.id(kConcrete), first);
  EXPECT_EQ(findStyleInstance(cache, run.id(kConcrete)), first);
}
