/*
 * Reads how lines and fills are drawn: line and fill patterns, pen widths, category line styles,
 * and the scale and underlay of views. Patterns and the pen table become new elements, while
 * categories, styles and views are changed in place. A category's style takes two steps: reading
 * stores a "none" value for each part the file leaves out, and applying replaces these with the
 * parent's values before writing the graphics style. The two steps must therefore agree on what
 * "none" is.
 */
#include "hv/vk_hv_model_drawing.h"

#include <cstdint>

#include "hv/vk_hv_patterns.h"
#include "hv/vk_hv_pen_widths.h"
#include "kernel/vk_rx_object_impl.h"

namespace {
// Limits both the number of widths in the pen table and a category's line weight.
constexpr int kMaxPenNumber = 255;
constexpr int kMaxScale = 100000;

VkArray<VkHvLinePatternSegment> readSegments(const VkHvModelReadContext& context,
                                             const VkHvJsonCursor& list) {
  VkArray<VkHvLinePatternSegment> segments;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const VkHvJsonCursor segment = list.at(i);
    const VkHvJsonCursor kind = segment["kind"];
    const std::string name = kind.text();
    if (name == "dot") {
      // A dot is stored with length 0, and a "length" given with it is not read.
      segments.append({VkHvLinePatternSegment::kDot, 0.0});
    } else if (name == "dash" || name == "space") {
      // Dash and space share this branch because both need a positive length.
      segments.append({name == "dash" ? VkHvLinePatternSegment::kDash : VkHvLinePatternSegment::kSpace,
                       context.positiveLength(segment["length"])});
    } else {
      kind.fail("unknown value \"" + name + "\" (dash, space, dot)");
    }
  }
  return segments;
}

VkHvFillGrid readFillGrid(const VkHvModelReadContext& context, const VkHvJsonCursor& entry) {
  VkArray<double> dashes;
  if (const auto list = entry.optional("dashes")) {
    for (std::size_t i = 0; i < list->size(); ++i) dashes.append(context.positiveLength(list->at(i)));
  }
  const auto angle = entry.optional("angle");
  const auto origin = entry.optional("origin");
  const auto shift = entry.optional("shift");
  VkHvFillGrid grid;
  // Missing angle and shift count as 0 and a missing origin as the default point, but the spacing
  // has no default and must be positive. Without "dashes" the grid gets an empty list.
  grid.set(angle ? context.angle(*angle) : 0.0, origin ? context.point2(*origin) : VkGePoint2d(),
           shift ? context.length(*shift) : 0.0, context.positiveLength(entry["spacing"]), std::move(dashes));
  return grid;
}

// A line-style value of the category, else its parent's; none when neither has one.
template <class Value, class Read>
Value ownOrParent(const VkHvCategoryElem& category, const VkHvCategoryElem* parent, Read read,
                  const Value& none) {
  // Looks one level up and no further. With 0 as none, an own weight of 3 wins over a parent's 5,
  // and an own 0 gives 5. Without a parent the own value is returned even when it is none.
  const Value own = read(category);
  return own != none || !parent ? own : read(*parent);
}
}  // namespace

VkHvCmColor vkhvReadColor(const VkHvJsonCursor& value) {
  if (value.size() != 3) value.fail("expected [red, green, blue]");
  std::uint8_t rgb[3];
  // The range check comes before the cast, so no value is cut off when it is narrowed to 8 bits.
  for (std::size_t i = 0; i < 3; ++i) rgb[i] = static_cast<std::uint8_t>(value.at(i).integer(0, 255));
  return VkHvCmColor(rgb[0], rgb[1], rgb[2]);
}

VkHvElementPtr vkhvReadLinePattern(const VkHvModelReadContext& context, const VkHvJsonCursor& entry) {
  auto element = VkRxObjectImpl<VkHvLinePatternElem, VkHvElement>::createObject();
  auto& pattern = static_cast<VkHvLinePatternElem&>(*element);
  // Set first, because the pattern inside the element takes its name from the element below.
  pattern.setElementName(entry["name"].wideText());
  const auto segments = entry.optional("segments");
  // Missing segments give a pattern with an empty segment list and are not an error.
  pattern.linePattern().set(pattern.getElementName(),
                            segments ? readSegments(context, *segments) : VkArray<VkHvLinePatternSegment>());
  return element;
}

VkHvElementPtr vkhvReadFillPattern(const VkHvModelReadContext& context, const VkHvJsonCursor& entry) {
  auto element = VkRxObjectImpl<VkHvFillPatternElem, VkHvElement>::createObject();
  auto& pattern = static_cast<VkHvFillPatternElem&>(*element);
  pattern.setElementName(entry["name"].wideText());
  VkArray<VkHvFillGrid> grids;
  if (const auto list = entry.optional("grids")) {
    for (std::size_t i = 0; i < list->size(); ++i) grids.append(readFillGrid(context, list->at(i)));
  }
  pattern.fillPattern().set(pattern.getElementName(), std::move(grids));
  return element;
}

VkHvElementPtr vkhvReadLineWeights(const VkHvModelReadContext& context,
                                   const std::optional<VkHvJsonCursor>& weights) {
  auto element = VkRxObjectImpl<VkHvPenWidthTableElem, VkHvElement>::createObject();
  auto& table = static_cast<VkHvPenWidthTableElem&>(*element);
  table.setElementName(L"Line Weights");
  VkArray<double> widths;
  if (weights) {
    // An empty list is refused, while a missing one takes the default widths, so the two are not
    // the same.
    if (weights->size() == 0 || weights->size() > kMaxPenNumber)
      weights->fail("expected from 1 to " + std::to_string(kMaxPenNumber) + " widths");
    for (std::size_t i = 0; i < weights->size(); ++i) widths.append(context.positiveLength(weights->at(i)));
  } else {
    widths = vkhvDefaultPenWidths();
  }
  table.penWidthTable().draftPenInfo().setPens(std::move(widths));
  return element;
}

void vkhvReadCategoryLineStyle(const VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                               VkHvCategoryElem& category) {
  const auto color = entry.optional("lineColor");
  const auto pattern = entry.optional("linePattern");
  const auto weight = entry.optional("lineWeight");
  // No colour, a null id and weight 0 mark what the file leaves out. Given weights start at 1, so
  // 0 cannot come from the file and is free to mean "none".
  category.setLineStyle(
      color ? vkhvReadColor(*color) : VkHvCmColor(),
      pattern ? context.refer(*pattern, {VkHvModelReadContext::Kind::kLinePattern}) : VkHvObjectId::kNull,
      weight ? weight->integer(1, kMaxPenNumber) : 0);
}

void vkhvApplyCategoryLineStyle(const VkHvCategoryElem* category, const VkHvCategoryElem* parent,
                                VkHvGStyleElem& style) {
  // Without a category the style keeps everything it has.
  if (!category) return;
  const VkHvCmColor color = ownOrParent(
      *category, parent, [](const VkHvCategoryElem& c) { return c.getLineColor(); }, VkHvCmColor());
  const VkHvObjectId pattern = ownOrParent(
      *category, parent, [](const VkHvCategoryElem& c) { return c.getLinePatternId(); }, VkHvObjectId::kNull);
  const int weight = ownOrParent(
      *category, parent, [](const VkHvCategoryElem& c) { return c.getLineWeight(); }, 0);
  // setStyle also takes the category and the material, so the style's current ones are passed back
  // to stay unchanged. When no colour is found, the style keeps its own.
  if (!color.isNone())
    style.setStyle(style.getGStyleCategoryId(), color, style.getGStyle()->getMaterialElemId());
  // Called even when nothing was found: a null pattern is passed on as it is, and weight 0 becomes
  // pen 1.
  style.setLine(pattern, weight > 0 ? weight : 1);
}

void vkhvReadViewDrawing(const VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvDBView& view) {
  if (const auto scale = entry.optional("scale")) view.setScale(scale->integer(1, kMaxScale));
  if (const auto underlay = entry.optional("underlayLevel")) {
    // The underlay setter is called on the plan class, so a view of another class is refused
    // instead of ignoring the key.
    auto* plan = VkHvDBViewPlan::cast(&view).get();
    if (!plan) underlay->fail("only floor and ceiling plans have an underlay level");
    plan->setIdUnderlayLevel(context.refer(*underlay, {VkHvModelReadContext::Kind::kLevel}));
  }
}
