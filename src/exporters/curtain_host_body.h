#pragma once
// The body of a curtain host built from its members' own geometry, for a
// host some of whose members have no geometry to be exported as products of
// their own: each distinct member's solids and meshes become styled faceted
// B-reps in one "Body"/"Brep" representation, beside the bounding box of the
// host's own geometry when boxes are asked for.

#include "dai/vk_dai_model.h"
#include "exporters/curtain_wall_exporter.h"

namespace WQ_IFCEXPORT {

// The IfcProductDefinitionShape of that body, in the coordinates of the
// host's placement (pushed by the caller); null when no member gives a face.
VkDAIObjectId createCurtainHostBody(VkDAI::Model& model, const CurtainMemberIds& members,
                                    const VkHvElement& host);

}  // namespace WQ_IFCEXPORT
