#pragma once
// Properties of values that are no measures: labels, identifiers, texts,
// integers, logicals and booleans, each made from a value in hand by its
// maker, or through the property value cache by its cached maker. Labels and
// identifiers are cut to 255 bytes; texts are kept whole. Every maker makes
// single, enumerated and list values (kinds 0, 1, 2) and raises
// VkError(eInvalidArgument) for a kind its value cannot be.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId createLabelValueProperty(VkDAI::Model& model, const VkString& name, const VkString& text,
                                       PropertyKind kind);
// An enumerated (kind 1) or list (kind 2) value of the labels; nothing for
// no label. A single value cannot hold a list: VkError(eInvalidArgument).
VkDAIObjectId createLabelListProperty(VkDAI::Model& model, const VkString& name,
                                      const VkArray<VkString>& texts, PropertyKind kind);
// Cached by the parameter the text was read from (null for a text that no
// parameter gave), the name, the text and the kind; an empty text is made
// anew each time.
VkDAIObjectId createCachedLabelProperty(VkDAI::Model& model, const VkHvObjectId& parameter,
                                        const VkString& name, const VkString& text, PropertyKind kind);
VkDAIObjectId createCachedLabelListProperty(VkDAI::Model& model, const VkHvObjectId& parameter,
                                            const VkString& name, const VkArray<VkString>& texts,
                                            PropertyKind kind);

VkDAIObjectId createIdentifierValueProperty(VkDAI::Model& model, const VkString& name, const VkString& text,
                                            PropertyKind kind);
VkDAIObjectId createCachedIdentifierProperty(VkDAI::Model& model, const VkString& name, const VkString& text,
                                             PropertyKind kind);

VkDAIObjectId createTextValueProperty(VkDAI::Model& model, const VkString& name, const VkString& text,
                                      PropertyKind kind);
VkDAIObjectId createCachedTextProperty(VkDAI::Model& model, const VkString& name, const VkString& text,
                                       PropertyKind kind);

VkDAIObjectId createIntegerValueProperty(VkDAI::Model& model, const VkString& name, int value,
                                         PropertyKind kind);
// Integers from -10 to 10 are shared; others are made each time.
VkDAIObjectId createCachedIntegerProperty(VkDAI::Model& model, const VkString& name, int value,
                                          PropertyKind kind);

// 0 false, 1 true, any other value unknown; written as a typed IfcLogical.
VkDAIObjectId createLogicalValueProperty(VkDAI::Model& model, const VkString& name, int value,
                                         PropertyKind kind);
VkDAIObjectId createCachedLogicalProperty(VkDAI::Model& model, const VkString& name, int value,
                                          PropertyKind kind);

VkDAIObjectId createCachedBooleanProperty(VkDAI::Model& model, const VkString& name, bool value,
                                          PropertyKind kind);

}  // namespace WQ_IFCEXPORT
