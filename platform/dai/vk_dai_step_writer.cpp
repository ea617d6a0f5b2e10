/*
 * Turns a model into ISO 10303-21 text: header entities first, then the data section that
 * appendStepData streams, all into one TextOut. appendStepValue picks the form by the value's kind
 * and passes typed values and aggregates to two helpers, which call it back for what they hold, so
 * nested values are followed by recursion. Sink failures are not tested along the way; writeStep
 * learns of them from finish() at the end.
 */
#include "dai/vk_dai_step_writer.h"

#include <cstdio>

#include "dai/vk_dai_model_store.h"
#include "dai/vk_dai_step_data.h"
#include "dai/vk_dai_step_text.h"
#include "kernel/vk_time_stamp.h"

namespace VkDAI::detail {

namespace {

void appendHeaderEntity(TextOut& out, const HeaderEntity& entity, const Model& model,
                        const StepHeaderDefaults& defaults) {
  out.append(entity.stepName());
  out.put('(');
  for (unsigned i = 0; i < entity.attributeCount(); ++i) {
    if (i) out.put(',');
    VkArray<VkAnsiString> texts = entity.texts(i);
    bool set = entity.isSet(i);
    // The schema name is taken from the model whatever the header holds, so the file names the
    // schema its instances are written with.
    if (entity.type() == kFileSchema) {
      texts = {model.underlyingSchemaName()};
      set = true;
    } else if (entity.type() == kFileName && i <= 1 && (!set || texts.isEmpty() || texts.first().isEmpty())) {
      // Attribute 0 gets the default name and attribute 1 the default time stamp when the header's
      // value is unset, an empty list or starts with an empty text. Without set = true an unset
      // one would still come out as '$'.
      texts = {VkAnsiString(i == 0 ? defaults.name : defaults.timeStamp)};
      set = true;
    }
    if (!set) {
      out.put('$');
    } else if (entity.isList(i)) {
      out.put('(');
      for (unsigned k = 0; k < texts.size(); ++k) {
        if (k) out.put(',');
        appendStepString(out, texts[k].view());
      }
      out.put(')');
    } else {
      // A set attribute without texts is written as '', which is not the same as the '$' of an
      // unset one.
      appendStepString(out, texts.isEmpty() ? std::string_view() : texts.first().view());
    }
  }
  out.append(");\n");
}

}  // namespace

namespace {

// A value of a defined type, "IFCLABEL('x')": its name around the value.
[[gnu::noinline]] void appendTypedValue(TextOut& out, const Model& model, const Value& v,
                                        StoredTextForms* forms) {
  // In a typed value, type is the index of the defined type, even when the value is an enumeration
  // literal.
  const DefinedType* type = model.underlyingSchema()->definedTypeAt(v.type);
  out.append(type->stepName());
  out.put('(');
  Value inner = v;
  // With the flags cleared on the copy, appendStepValue goes to its switch; with them kept it
  // would call this function again without end.
  inner.flags = 0;
  // The enumeration case looks type up among the schema's enumerations, so the defined type's
  // index has to be replaced. If defined type 40 ends in enumeration 7, the copy carries 7 and
  // keeps its literal number.
  if (inner.kind == ValueKind::kEnum) {
    inner.type = static_cast<std::uint16_t>(static_cast<const EnumerationType*>(type->finalType())->index());
  }
  appendStepValue(out, model, inner, forms);
  out.put(')');
}

[[gnu::noinline]] void appendAggregate(TextOut& out, const Model& model, const Value& v,
                                       StoredTextForms* forms) {
  out.put('(');
  bool first = true;
  for (std::uint32_t i = 0; i < v.count; ++i) {
    const Value& item = v.items[i];
    // Deleted references are passed over before the comma is put, and the comma depends on first,
    // not on i. With #1 deleted, (#1,#2,#3) becomes (#2,#3) without a leading comma; if all are
    // deleted the result is ().
    if (item.kind == ValueKind::kRef && !model.store().isLive(item.ref)) continue;
    if (!first) out.put(',');
    first = false;
    // The commonest items (coordinates, lists of references) without a
    // call of their own.
    if (item.kind == ValueKind::kReal && !item.isTyped()) {
      appendReal(out, item.real);
    } else if (item.kind == ValueKind::kRef && !item.isTyped()) {
      appendInstanceName(out, item.ref);
    } else {
      appendStepValue(out, model, item, forms);
    }
  }
  out.put(')');
}

}  // namespace

// Called for every attribute written: the typed values and the aggregates,
// which loop and recurse, have functions of their own (kept out of line),
// so that this one keeps to a switch that hands on (a text, a reference,
// an unset value) without saving and restoring the registers those need.
void appendStepValue(TextOut& out, const Model& model, const Value& v, StoredTextForms* forms) {
  if (v.isTyped()) {
    appendTypedValue(out, model, v, forms);
    return;
  }
  switch (v.kind) {
    case ValueKind::kUnset:
      out.put('$');
      break;
    case ValueKind::kDerived:
      out.put('*');
      break;
    case ValueKind::kInteger:
      appendInteger(out, v.integer);
      break;
    case ValueKind::kReal:
      appendReal(out, v.real);
      break;
    case ValueKind::kBoolean:
    case ValueKind::kLogical:
      out.append(v.truth == 0 ? ".F." : v.truth == 1 ? ".T." : ".U.");
      break;
    case ValueKind::kString:
      // A count of 64 or more goes through the cache when the caller gave one; 63, or null forms,
      // is encoded directly.
      if (forms && v.count >= StoredTextForms::kFrom) {
        forms->append(out, v.textView());
      } else {
        appendStepString(out, v.textView());
      }
      break;
    case ValueKind::kBinary:
      out.put('"');
      out.append(v.textView());
      out.put('"');
      break;
    case ValueKind::kEnum:
      out.put('.');
      out.append(model.underlyingSchema()->enumerationAt(v.type)->literal(v.literal).view());
      out.put('.');
      break;
    case ValueKind::kRef:
      // An attribute is known by its position, so a deleted reference must leave a '$' here
      // instead of vanishing as it does in an aggregate.
      if (model.store().isLive(v.ref)) {
        appendInstanceName(out, v.ref);
      } else {
        out.put('$');
      }
      break;
    case ValueKind::kAggregate:
      appendAggregate(out, model, v, forms);
      break;
  }
}

bool writeStep(const Model& model, const VkHeaderSection& header, const StepHeaderDefaults& defaults,
               TextOut& out) {
  return writeStep(model, header, defaults, out, stepDataThreadsFor(model.store().lastHandle()));
}

bool writeStep(const Model& model, const VkHeaderSection& header, const StepHeaderDefaults& defaults,
               TextOut& out, const StepDataThreads& threads) {
  out.append("ISO-10303-21;\nHEADER;\n");
  // Relies on the header types being consecutive numbers in file order, and on the header holding
  // an entity for each, since the result is dereferenced.
  for (int type = kFileDescription; type <= kFileSchema; ++type) {
    appendHeaderEntity(out, *header.getEntityByType(type), model, defaults);
  }
  out.append("ENDSEC;\nDATA;\n");
  appendStepData(out, model, threads);
  out.append("ENDSEC;\nEND-ISO-10303-21;\n");
  // Also hands out the last, partly filled buffer; without this call the end of the file would be
  // missing.
  return out.finish();
}

std::string currentTimeStamp() {
  const VkTimeStamp now(VkTimeStamp::kInitLocalTime);
  // A four-digit year gives 19 characters and the terminator, well within the buffer.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", now.year(), now.month(), now.day(),
                now.hour(), now.minute(), now.second());
  return buf;
}

}  // namespace VkDAI::detail
