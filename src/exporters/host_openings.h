#pragma once
// The IfcOpeningElement instances that void a host product, each with its
// body, its placement and an IfcRelVoidsElement to the host: the openings
// hosted by a wall whose body is its layer extrusion, the openings recorded
// in a body's extrusion record, and one opening from one cutting solid.
// Host depths are in export length units.

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_object_id.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class ProductCollector;

// The openings of a wall written as its layer extrusion: every opening
// element hosted by it, one opening per solid. transform may be null.
void exportHostOpenings(VkDAI::Model& model, const VkDAIObjectId& host, const VkHvElement& hostElement,
                        const VkGeMatrix3d* transform, double hostDepth, const VkHvObjectId& level,
                        const VkDAIObjectId& hostPlacement, ProductCollector& collector);
void exportDoorWindowOpenings(VkDAI::Model& model, const VkArray<VkDAIObjectId>& hosts,
                              const VkHvElement& hostElement, const VkGeMatrix3d* transform, double hostDepth,
                              const VkHvObjectId& level, const VkDAIObjectId& hostPlacement,
                              ProductCollector& collector);

// One opening of the host from the cutting body (a solid or a mesh),
// "Recess" when it is shallower than the host, else "Opening"; null when its
// body cannot be built. The extrusion record's local placement is where the
// body was built. collector may be null.
VkDAIObjectId createOpeningFromSolid(VkDAI::Model& model, const VkDAIObjectId& host,
                                     const VkHvElement& hostElement, const VkHvElement& cuttingElement,
                                     const VkDAI::CompressedGUID& globalId, const PlacedNode& body,
                                     double hostDepth, bool recess, const ExtrusionDataPtr& extrusion,
                                     const VkHvObjectId& level, ProductCollector* collector);

// The opening elements the host hosts (an opening drawn into a wall or a
// floor), one opening per solid, then per mesh, counted from 0 under the running number n,
// which each opening element increments; an opening that also cuts the host
// is left to the cutting elements. hostDepth is in export units.
void exportHostedOpeningElements(VkDAI::Model& model, const VkDAIObjectId& host,
                                 const VkHvElement& hostElement, double hostDepth, const VkHvObjectId& level,
                                 const VkDAIObjectId& hostPlacement, ProductCollector& collector, int& n);

// The openings of the elements that cut the host (a void family, a shaft),
// one per cutting solid counted from 1 under the running number n, which
// each cutting element increments; a door or window that a wall hosts is
// left to the delayed openings, which fill what they cut. hostDepth is in
// export units.
void exportCuttingElementOpenings(VkDAI::Model& model, const VkDAIObjectId& host,
                                  const VkHvElement& hostElement, double hostDepth, const VkHvObjectId& level,
                                  const VkDAIObjectId& hostPlacement, ProductCollector& collector, int& n);

// One opening per profile recorded in the extrusion record (the last profile
// first), then the record's openings are cleared; nothing for a null host.
// transform (may be null) is the body's transform, undone while the
// profiles are written.
void exportExtrusionDataOpenings(VkDAI::Model& model, const VkDAIObjectId& host, const VkHvElement& element,
                                 const ExtrusionDataPtr& extrusion, const VkGeMatrix3d* transform,
                                 const VkDAIObjectId& hostPlacement, const VkHvObjectId& level,
                                 ProductCollector& collector);

// The horizontal normal of a wall on a straight location line.
bool getStraightWallNormal(const VkHvElement& element, VkGeVector3d& normal);
// The name-based GlobalId of the k-th solid of the n-th cutting element.
VkDAI::CompressedGUID makeOpeningSolidGuid(const VkHvElement& host, const VkHvElement& cutting, int n, int k);
// True when the flag is set, the host is a wall and the cutting element is a
// family instance hosted by it: its opening is written with the delayed
// openings of doors and windows.
bool isDoorOrWindowHostedIn(const VkHvElement& cutting, const VkHvElement& host, bool doorOrWindow);

}  // namespace WQ_IFCEXPORT
