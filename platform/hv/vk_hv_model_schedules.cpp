/*
 * Fills a schedule view from its JSON entry: the ids it is filtered to and the schema of its
 * columns. Both parts are optional, and a part absent from the entry leaves the schedule
 * untouched. Each field entry is turned into one schema field, in file order, with ids and
 * parameters resolved through the shared read context. Bad input is reported through the cursor at
 * fault, so the message carries its JSON path.
 */
#include <string>

#include "hv/vk_hv_model_property_data.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

using Kind = VkHvModelReadContext::Kind;
namespace F = VkHv::ScheduleFieldSourceType;

int sourceOf(const VkHvJsonCursor& value) {
  const std::pair<const char*, int> sources[] = {{"instance", F::kInstance},
                                                 {"type", F::kElementType},
                                                 {"materialQuantity", F::kMaterialQuantity},
                                                 {"formula", F::kFormula},
                                                 {"combined", F::kCombinedParameter}};
  const std::string text = value.text();
  for (const auto& [name, source] : sources) {
    if (text == name) return source;
  }
  // Nothing is returned after this call, so fail must not come back; the names listed in the
  // message have to be kept in step with the table above.
  value.fail("unknown field source \"" + text +
             "\" (expected instance, type, materialQuantity, formula or combined)");
}

// The caption of a parameter as the file names it: a built-in key stands
// for its caption, a user parameter's name is its caption.
VkString captionOf(const VkHvJsonCursor& name) {
  const VkHvBuiltInParameterInfo* info = vkhvFindBuiltInParameter(name.text());
  return info ? VkString(info->caption) : name.wideText();
}

// Without "source" a field counts as an instance field, and without "hidden" it is shown.
VkHvScheduleField readField(VkHvModelReadContext& context, const VkHvJsonCursor& entry) {
  const int source = entry.has("source") ? sourceOf(entry["source"]) : F::kInstance;
  const bool hidden = entry.boolean("hidden", false);
  // A combined field has no parameter of its own: it gets a null id, its parameters come from
  // "parts", and "heading" is read without a fallback caption.
  if (source == F::kCombinedParameter) {
    VkHvScheduleField field(source, VkHvObjectId(), entry["heading"].wideText(), hidden);
    const VkHvJsonCursor parts = entry["parts"];
    if (parts.size() == 0) parts.fail("a combined field needs at least one part");
    VkArray<VkHvTableCellCombinedParameterDataPtr> combined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const VkHvJsonCursor part = parts.at(i);
      combined.append(VkRxObjectImpl<VkHvTableCellCombinedParameterData>::createObject(
          context.parameter(part["parameter"]), part.wideText("prefix", VkString()),
          part.wideText("suffix", VkString()), part.wideText("separator", VkString())));
    }
    field.setCombineParameters(combined);
    return field;
  }
  const VkHvJsonCursor named = entry["parameter"];
  // An explicit heading wins, even over a built-in parameter's caption.
  const VkString heading = entry.has("heading") ? entry["heading"].wideText() : captionOf(named);
  return VkHvScheduleField(source, context.parameter(named), heading, hidden);
}

}  // namespace

void vkhvReadScheduleContent(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                             VkHvDBViewSchedule& schedule) {
  // An empty array still sets an empty filter list, unlike an absent one.
  if (const auto elements = entry.optional("elements")) {
    VkArray<VkHvObjectId> ids;
    for (std::size_t i = 0; i < elements->size(); ++i)
      ids.append(context.refer(elements->at(i), {Kind::kElement, Kind::kType}));
    schedule.setFilteredElementIds(ids);
  }
  if (const auto fields = entry.optional("fields")) {
    const VkSmartPtr<VkHvScheduleSchema> schema = VkRxObjectImpl<VkHvScheduleSchema>::createObject();
    for (std::size_t i = 0; i < fields->size(); ++i) schema->addField(readField(context, fields->at(i)));
    schedule.setSchema(schema);
  }
}
