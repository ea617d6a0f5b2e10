/*
 * Turns a material's appearance into an IFC surface style and works out display colours for
 * elements. exportSurfaceStyle builds from the inside out, colour, rendering, then style, and
 * registers the result so that each material is styled once. getCategoryColor makes no instances:
 * it goes from the element's category to its graphics style and on to that style's material.
 */
#include "materials/surface_styles.h"

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_gstyle.h"
#include "ifc/creators_presentation.h"
#include "ifc/element_instance_registry.h"
#include "ifc/entity_factory.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr std::uint8_t kGrey = 127;

// The platform gives transparency, smoothness in percent; IFC wants ratios.
double ratioOfPercent(int percent) {
  return percent / 100.0;
}

// The value is first created for its enumeration type, and the literal is then set on it.
VkDAI::Enum literal(VkDAI::Model* model, const char* type, const char* text) {
  VkDAI::Enum value = createEnumValue(model, type);
  value.setTextValue(text);
  return value;
}

}  // namespace

VkDAIObjectId exportSurfaceStyle(VkDAI::Model* model, const VkHvObjectId& material) {
  ElementInstanceRegistry& registry = getSurfaceStyleRegistry();
  const VkDAIObjectId registered = registry.find(material);
  if (registered.isValid()) return registered;
  // A registered id that is no longer valid is removed, and the style is made anew below.
  if (!registered.isNull()) registry.forget(material);
  const VkSmartPtr<VkHvMaterialElem> element = material.openAs<VkHvMaterialElem>();
  if (!element) return VkDAIObjectId();
  const VkHvMaterial& appearance = *element->getMaterial();
  const VkHvCmColor& color = appearance.getColor();
  // A material without colour has no appearance to carry: its none colour
  // would be written as black. Without a style the viewer shows its own.
  if (color.isNone()) return VkDAIObjectId();
  // Channels run from 0 to 255 and IFC wants 0 to 1, so 51 becomes 0.2.
  const VkDAIObjectId colour =
      createIfcColourRgb(model, VkString(), color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0);
  const double transparency = ratioOfPercent(appearance.getTransparency());
  // Empty values leave optional attributes unset. Smoothness is written as the specular ratio, so
  // 40 percent becomes 0.4, while shininess goes in unscaled as the exponent.
  const VkDAIObjectId rendering = createIfcSurfaceStyleRendering(
      model, colour, &transparency, VkRxValue(), VkRxValue(), VkRxValue(), VkRxValue(),
      VkDAI::TypedValue("IfcNormalisedRatioMeasure", ratioOfPercent(appearance.getSmoothness())),
      VkDAI::TypedValue("IfcSpecularExponent", static_cast<double>(appearance.getShininess())),
      literal(model, "IfcReflectanceMethodEnum", "NOTDEFINED"));
  const VkDAIObjectId style = createIfcSurfaceStyle(model, appearance.getName(),
                                                    literal(model, "IfcSurfaceSide", "BOTH"), {rendering});
  registry.set(material, style, nullptr);
  return style;
}

VkHvCmColor colorOrGrey(const VkHvCmColor& color) {
  return color.isNone() ? VkHvCmColor(kGrey, kGrey, kGrey) : color;
}

VkHvCmColor getCategoryColor(const VkHvElement& element, double& opacity) {
  // Set first, so every return without a material reports full opacity.
  opacity = 1.0;
  VkHvDatabase* database = element.getDatabase();
  if (!database) return VkHvCmColor();
  const auto tracking = database->appInfo<VkHvCategoryTracking>(VkHv::ManagerType::kCategoryTracking);
  const VkHvObjectId styleId =
      tracking->getGStyleId(element.getHeaderCategoryId().getHandle(), VkHvGStyleElem::kProjection);
  const VkSmartPtr<VkHvGStyleElem> style = styleId.openAs<VkHvGStyleElem>();
  // No style gives the none colour, not grey, so the caller can tell this case from a style
  // without a colour.
  if (!style) return VkHvCmColor();
  const VkSmartPtr<VkHvMaterialElem> material =
      style->getGStyle()->getMaterialElemId().openAs<VkHvMaterialElem>();
  if (!material) {
    const VkHvCmColor& color = style->getGStyleColor();
    // Black from the style itself is treated like no colour and becomes grey; black from a
    // material, returned further down, stays black.
    const bool black = !color.isNone() && color.red() == 0 && color.green() == 0 && color.blue() == 0;
    return black ? colorOrGrey(VkHvCmColor()) : colorOrGrey(color);
  }
  // Opacity is the complement of transparency: 25 percent transparent gives 0.75.
  opacity = (100.0 - material->getMaterial()->getTransparency()) / 100.0;
  return colorOrGrey(material->getColor());
}

}  // namespace WQ_IFCEXPORT
