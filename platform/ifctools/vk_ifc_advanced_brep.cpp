/*
 * Writes a closed B-rep into an IFC model as an IfcAdvancedBrep. The conversion checks its input,
 * moves the B-rep into the file's coordinates and walks it from the faces through loops and edges
 * to the vertices, making the instances a parent refers to before the parent itself. Vertices and
 * edges are remembered by index, so that neighbouring faces share them. Instances are made through
 * one writer object that deletes them again unless the conversion reaches its end. Geometry that
 * cannot be expressed stops the work with an exception, which the conversion turns into a result
 * code.
 */
#include "ifctools/vk_ifc_advanced_brep.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dai/vk_dai_instance.h"
#include "dai/vk_dai_values.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_ellip_arc3d.h"
#include "ge/vk_ge_nurb_curve3d.h"
#include "ge/vk_ge_nurb_net.h"
#include "ge/vk_ge_plane.h"
#include "ge/vk_ge_polyline3d.h"
#include "ge/vk_ge_revolution_surfaces.h"
#include "kernel/vk_error.h"

namespace {

using Attribute = std::pair<std::string_view, VkRxValue>;

// Values within this of zero are written as zero, so that directions along
// an axis read as such after the rounding of the transformation.
constexpr double kNegligible = 1e-12;

// Also turns negative zero into plain zero, so that comparisons and the written text see one form
// only.
double clean(double value) {
  return std::fabs(value) < kNegligible ? 0.0 : value;
}

// Makes instances one after the other; unless it is told to keep them, it
// deletes every instance it made when it ends, so that a failed conversion
// leaves the model as it was.
class InstanceWriter {
 public:
  explicit InstanceWriter(VkDAI::Model& model) : m_model(model) {}
  ~InstanceWriter() {
    // Goes backwards because an instance refers to ones made before it, so the users are deleted
    // ahead of what they use. Shared primitives passed in by the caller were not made here and are
    // left alone.
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) m_model.deleteInstance(*it);
  }
  InstanceWriter(const InstanceWriter&) = delete;
  InstanceWriter& operator=(const InstanceWriter&) = delete;

  // Forgets the list, so the destructor finds nothing to delete. Call it only after the last
  // instance has been made.
  void keep() { m_made.clear(); }

  // A new instance of the entity with the attributes, part of the model.
  VkDAIObjectId make(std::string_view entity, const std::vector<Attribute>& attributes) {
    // A string_view need not end in a null character, while the %s of the messages needs one.
    const std::string name(entity);
    VkSmartPtr<VkDAI::ApplicationInstance> instance = m_model.createEntityInstance(entity);
    if (!instance) {
      throw VkError(eNotApplicable,
                    VkString::formatted(L"the schema %s has no instantiable %s",
                                        m_model.underlyingSchemaName().c_str(), name.c_str()));
    }
    // Attributes are set before the instance joins the model, so one that is refused here never
    // gets into the model and needs no deletion.
    for (const Attribute& attribute : attributes) {
      const VkResult result = instance->putAttr(attribute.first, attribute.second);
      if (result != eOk) {
        throw VkError(result, VkString::formatted(L"%s refuses the value of %s", name.c_str(),
                                                  std::string(attribute.first).c_str()));
      }
    }
    const VkDAIObjectId id = m_model.appendEntityInstance(instance);
    m_made.push_back(id);
    return id;
  }

 private:
  VkDAI::Model& m_model;
  std::vector<VkDAIObjectId> m_made;
};

// Marked noreturn so that curve and surface can end a switch branch with it and need no return
// value there.
[[noreturn]] void refuse(const wchar_t* what) {
  throw VkError(eNotApplicable, what);
}

// Writes the faces of one B-rep that is already in the file's coordinates.
class AdvancedBrepWriter {
 public:
  // The B-rep and the instance writer are held by reference and must outlive this object. A null
  // origin or a list of other than six directions turns that kind of sharing off.
  AdvancedBrepWriter(const VkBrBrep& brep, InstanceWriter& writer, const VkDAIObjectId& origin,
                     const VkArray<VkDAIObjectId>& axisDirections)
      : m_brep(brep), m_out(writer), m_origin(origin), m_axisDirections(axisDirections) {}

  VkDAIObjectId write() {
    VkArray<VkDAIObjectId> faces;
    // All faces go into one shell, which is called closed without a test here; the conversion has
    // already turned away open B-reps.
    for (int i = 0; i < m_brep.numFaces(); ++i) faces.append(face(m_brep.face(i)));
    const VkDAIObjectId shell = m_out.make("IfcClosedShell", {{"CfsFaces", faces}});
    return m_out.make("IfcAdvancedBrep", {{"Outer", shell}});
  }

 private:
  VkDAIObjectId point(const VkGePoint3d& p) {
    const VkArray<double> coordinates{clean(p.x), clean(p.y), clean(p.z)};
    // Compares after the rounding to zero, so a point 1e-13 away from the origin also uses the
    // shared instance.
    if (!m_origin.isNull() && coordinates == VkArray<double>{0.0, 0.0, 0.0}) return m_origin;
    return m_out.make("IfcCartesianPoint", {{"Coordinates", coordinates}});
  }
  VkDAIObjectId point2D(double x, double y) {
    return m_out.make("IfcCartesianPoint", {{"Coordinates", VkArray<double>{clean(x), clean(y)}}});
  }
  VkDAIObjectId direction(const VkGeVector3d& v) {
    const VkGeVector3d unit = v.normal();
    // The ratios are cleaned after normalising, so that kNegligible means the same for short and
    // long vectors.
    const VkArray<double> ratios{clean(unit.x), clean(unit.y), clean(unit.z)};
    const VkDAIObjectId shared = sharedAxis(ratios);
    return shared.isNull() ? m_out.make("IfcDirection", {{"DirectionRatios", ratios}}) : shared;
  }
  // The shared direction of unit ratios that are an axis but for rounding;
  // null otherwise.
  VkDAIObjectId sharedAxis(const VkArray<double>& ratios) const {
    // The list must hold +X, +Y, +Z, -X, -Y, -Z in this order, since the positive axes are read at
    // 0 to 2 and the negative ones at 3 to 5.
    if (m_axisDirections.size() != 6) return VkDAIObjectId();
    for (unsigned axis = 0; axis < 3; ++axis) {
      // The two other ratios must be exactly zero, which clean has seen to. For (0, -1, 0) axis 0
      // is skipped because of the -1, and axis 1 passes and yields entry 1 + 3 = 4, the -Y
      // direction.
      if (ratios[(axis + 1) % 3] != 0.0 || ratios[(axis + 2) % 3] != 0.0) continue;
      if (std::fabs(ratios[axis] - 1.0) < kNegligible) return m_axisDirections[axis];
      if (std::fabs(ratios[axis] + 1.0) < kNegligible) return m_axisDirections[axis + 3];
    }
    return VkDAIObjectId();
  }
  // An axis placement at the origin with the axis as Z and refDirection as X.
  VkDAIObjectId placement(const VkGePoint3d& origin, const VkGeVector3d& axis,
                          const VkGeVector3d& refDirection) {
    return m_out.make(
        "IfcAxis2Placement3D",
        {{"Location", point(origin)}, {"Axis", direction(axis)}, {"RefDirection", direction(refDirection)}});
  }
  VkDAIObjectId polyline(const VkArray<VkGePoint3d>& points) {
    VkArray<VkDAIObjectId> ids;
    for (const VkGePoint3d& p : points) ids.append(point(p));
    return m_out.make("IfcPolyline", {{"Points", ids}});
  }

  VkDAIObjectId face(const VkBrFace& face) {
    VkArray<VkDAIObjectId> bounds;
    for (int i = 0; i < face.numLoops(); ++i) {
      const VkDAIObjectId loop = edgeLoop(face.loop(i));
      // Loop 0 is written as the outer bound, so the B-rep has to list a face's outer loop first.
      // Orientation stays true because the oriented edges already carry the direction of travel.
      bounds.append(m_out.make(i == 0 ? "IfcFaceOuterBound" : "IfcFaceBound",
                               {{"Bound", loop}, {"Orientation", true}}));
    }
    const VkDAIObjectId surface = this->surface(face);
    // The surface keeps its own normal; a reversed face is expressed by SameSense alone.
    return m_out.make("IfcAdvancedFace",
                      {{"Bounds", bounds}, {"FaceSurface", surface}, {"SameSense", !face.isReversed()}});
  }

  VkDAIObjectId edgeLoop(const VkBrLoop& loop) {
    VkArray<VkDAIObjectId> edges;
    for (const VkBrLoopEdge& use : loop.getEdges()) {
      // Two faces that meet at an edge refer to the same edge curve, and the one that runs against
      // it sets Orientation to false.
      edges.append(m_out.make("IfcOrientedEdge",
                              {{"EdgeElement", edgeCurve(use.edge())}, {"Orientation", !use.isReversed()}}));
    }
    return m_out.make("IfcEdgeLoop", {{"EdgeList", edges}});
  }

  VkDAIObjectId vertex(const VkBrVertex& v) {
    // One lookup both finds and reserves the entry. A new entry holds a null id until the next
    // line fills it; if that throws, this whole object is abandoned with the conversion.
    auto [it, isNew] = m_vertices.try_emplace(v.index());
    if (isNew) it->second = m_out.make("IfcVertexPoint", {{"VertexGeometry", point(v.point())}});
    return it->second;
  }

  // One edge curve per B-rep edge, shared by the two faces it separates; its
  // geometry runs from its start vertex to its end vertex.
  VkDAIObjectId edgeCurve(const VkBrEdge& edge) {
    // The second face to reach an edge gets the instance made for the first. A new curve here
    // would leave the two faces without a common edge in the file.
    const auto found = m_edges.find(edge.index());
    if (found != m_edges.end()) return found->second;
    const VkDAIObjectId start = vertex(edge.startVertex()), end = vertex(edge.endVertex());
    const VkDAIObjectId geometry = curve(edge);
    const VkDAIObjectId id =
        m_out.make("IfcEdgeCurve",
                   {{"EdgeStart", start}, {"EdgeEnd", end}, {"EdgeGeometry", geometry}, {"SameSense", true}});
    m_edges.emplace(edge.index(), id);
    return id;
  }

  VkDAIObjectId curve(const VkBrEdge& edge) {
    // Straight edges are settled from their two vertices, before the curve is asked for.
    if (edge.isStraight()) return polyline({edge.startVertex().point(), edge.endVertex().point()});
    const VkSharedPtr<VkGeCurve3d> curve = edge.getCurve();
    switch (curve->type()) {
      case VkGe::kCircArc3d: {
        const auto& arc = static_cast<const VkGeCircArc3d&>(*curve);
        // The circle's angle 0 is put opposite the arc's middle, so that the
        // arc runs from below pi to above it and never through the angle
        // where readers that take angles in [0, 2 pi) would cut it.
        const double turn = 0.5 * (arc.startAng() + arc.endAng()) - std::numbers::pi;
        // Turns the reference vector about the normal by the angle turn. An arc from 0 to pi/2 has
        // its middle at pi/4, so turn is -3 pi/4 and the arc now runs from 3 pi/4 to 5 pi/4.
        const VkGeVector3d ref =
            arc.refVec() * std::cos(turn) + arc.normal().cross(arc.refVec()) * std::sin(turn);
        return m_out.make("IfcCircle", {{"Position", placement(arc.center(), arc.normal(), ref)},
                                        {"Radius", arc.radius()}});
      }
      case VkGe::kEllipArc3d: {
        // The same for an ellipse, whose reference direction can only be its
        // major axis either way: the one whose angle 0 lies farther from
        // the arc's middle.
        const auto& arc = static_cast<const VkGeEllipArc3d&>(*curve);
        // A positive cosine means the middle lies within a quarter turn of the major axis, so the
        // opposite axis is taken. An arc from -30 to 60 degrees has its middle at 15 and is
        // flipped, after which it runs from 150 to 240 degrees. The normal stays, so the shape and
        // the sense do not change.
        const bool flip = std::cos(0.5 * (arc.startAng() + arc.endAng())) > 0.0;
        const VkGeVector3d major = flip ? -arc.majorAxis() : arc.majorAxis();
        return m_out.make("IfcEllipse", {{"Position", placement(arc.center(), arc.normal(), major)},
                                         {"SemiAxis1", arc.majorRadius()},
                                         {"SemiAxis2", arc.minorRadius()}});
      }
      case VkGe::kPolyline3d:
        return polyline(static_cast<const VkGePolyline3d&>(*curve).vertices());
      case VkGe::kNurbCurve3d:
        return bspline(static_cast<const VkGeNurbCurve3d&>(*curve));
      default:
        refuse(L"an edge of a curve kind that an advanced B-rep does not take");
    }
  }

  // A knot vector as its distinct values and their multiplicities.
  template <class Knots>
  static std::pair<VkArray<double>, VkArray<int>> distinctKnots(const Knots& all) {
    VkArray<double> knots;
    VkArray<int> multiplicities;
    for (const double knot : all) {
      // Compares exactly and only with the last value, so equal knots must stand next to each
      // other. The knots 0, 0, 0, 1, 2, 2, 2 become the values 0, 1, 2 with multiplicities 3, 1,
      // 3, whose sum is again the 7 knots given.
      if (!knots.isEmpty() && knot == knots.last()) {
        ++multiplicities[multiplicities.size() - 1];
      } else {
        knots.append(knot);
        multiplicities.append(1);
      }
    }
    return {knots, multiplicities};
  }

  VkDAIObjectId bspline(const VkGeNurbCurve3d& nurb) {
    VkArray<VkDAIObjectId> controlPoints;
    for (const VkGePoint3d& p : nurb.controlPoints()) controlPoints.append(point(p));
    const auto [knots, multiplicities] = distinctKnots(nurb.knots());
    std::vector<Attribute> attributes = {{"Degree", nurb.degree()},
                                         {"ControlPointsList", controlPoints},
                                         {"CurveForm", "UNSPECIFIED"},
                                         {"ClosedCurve", VkDAI::Logical::kFalse},
                                         {"SelfIntersect", VkDAI::Logical::kFalse},
                                         {"KnotMultiplicities", multiplicities},
                                         {"Knots", knots},
                                         {"KnotSpec", "UNSPECIFIED"}};
    // WeightsData belongs to the rational entity only, so it is added after the plain case has
    // returned; the attributes up to that point serve both.
    if (!nurb.isRational()) return m_out.make("IfcBSplineCurveWithKnots", attributes);
    attributes.emplace_back("WeightsData", nurb.weights());
    return m_out.make("IfcRationalBSplineCurveWithKnots", attributes);
  }

  VkDAIObjectId surface(const VkBrFace& face) {
    const VkGeSurface& s = face.surface();
    // Planes are recognised by kind rather than by exact type, so this test comes ahead of the
    // switch and covers the types derived from a planar entity.
    if (s.isKindOf(VkGe::kPlanarEnt)) {
      const auto& plane = static_cast<const VkGePlanarEnt&>(s);
      VkGePoint3d origin;
      VkGeVector3d axis1, axis2;
      plane.get(origin, axis1, axis2);
      return m_out.make("IfcPlane", {{"Position", placement(origin, plane.normal(), axis1)}});
    }
    switch (s.type()) {
      case VkGe::kCylinder: {
        const auto& cylinder = static_cast<const VkGeCylinder&>(s);
        return m_out.make("IfcCylindricalSurface",
                          {{"Position", revolutionPlacement(cylinder, face)}, {"Radius", cylinder.radius()}});
      }
      case VkGe::kSphere: {
        const auto& sphere = static_cast<const VkGeSphere&>(s);
        return m_out.make("IfcSphericalSurface",
                          {{"Position", revolutionPlacement(sphere, face)}, {"Radius", sphere.radius()}});
      }
      case VkGe::kTorus: {
        const auto& torus = static_cast<const VkGeTorus&>(s);
        return m_out.make("IfcToroidalSurface", {{"Position", revolutionPlacement(torus, face)},
                                                 {"MajorRadius", torus.majorRadius()},
                                                 {"MinorRadius", torus.minorRadius()}});
      }
      case VkGe::kCone:
        return cone(static_cast<const VkGeCone&>(s), face);
      case VkGe::kRevolvedSurface: {
        // A revolved surface is limited by the x range of the envelope, its angles, so the spline
        // covers just the part turned through by the face.
        const VkGeExtents2d reach = envelopeOf(face);
        return bsplineSurface(vkGeNurbNetOfRevolution(static_cast<const VkGeRevolvedSurface&>(s),
                                                      reach.minPoint().x, reach.maxPoint().x));
      }
      case VkGe::kExtrudedSurface: {
        // An extruded surface is limited by the y range instead, the direction in which its
        // profile is swept.
        const VkGeExtents2d reach = envelopeOf(face);
        return bsplineSurface(vkGeNurbNetOfExtrusion(static_cast<const VkGeExtrudedSurface&>(s),
                                                     reach.minPoint().y, reach.maxPoint().y));
      }
      default:
        refuse(L"a face on a surface kind that an advanced B-rep does not take");
    }
  }

  // The surface's own placement, but with the reference direction turned
  // about the axis so that the face lies around the angle pi, away from the
  // angle 0 where readers that take angles in [0, 2 pi) cut the face.
  VkDAIObjectId revolutionPlacement(const VkGeRevolutionSurface& s, const VkBrFace& face) {
    VkGeExtents2d envelope;
    VkGeVector3d ref = s.refAxis();
    // Without a usable envelope the surface's own reference axis is kept, and the face is still
    // written; the cone and the swept surfaces refuse in that case because they need the range
    // itself. A face from 3 pi/2 to 5 pi/2 has its middle at 2 pi, so turn is pi and the face then
    // lies from pi/2 to 3 pi/2.
    if (face.getEnvelope(envelope) == eOk && envelope.isValidExtents()) {
      const double turn = 0.5 * (envelope.minPoint().x + envelope.maxPoint().x) - std::numbers::pi;
      ref = s.refAxis() * std::cos(turn) + s.axis().cross(s.refAxis()) * std::sin(turn);
    }
    return placement(s.origin(), s.axis(), ref);
  }

  // The schemas have no conical surface: the cone is its straight meridian,
  // over the heights the face spans, turned about the axis. The meridian lies
  // in the XY plane of a placement whose X is the reference axis and whose Y
  // is the cone's axis.
  VkDAIObjectId cone(const VkGeCone& cone, const VkBrFace& face) {
    VkGeExtents2d envelope;
    if (face.getEnvelope(envelope) != eOk || !envelope.isValidExtents())
      refuse(L"a conical face whose boundary cannot be laid out on its surface");
    const double from = envelope.minPoint().y, to = envelope.maxPoint().y;
    // The radius grows by this much per unit of height. With a radius of 2, a half angle of 45
    // degrees and heights from 0 to 3, the meridian runs from (2, 0) to (5, 3).
    const double slope = std::tan(cone.halfAngle());
    const VkDAIObjectId meridian = m_out.make(
        "IfcPolyline", {{"Points", VkArray<VkDAIObjectId>{point2D(cone.radius() + from * slope, from),
                                                          point2D(cone.radius() + to * slope, to)}}});
    const VkDAIObjectId profile =
        m_out.make("IfcArbitraryOpenProfileDef", {{"ProfileType", "CURVE"}, {"Curve", meridian}});
    // Z is the reference axis crossed with the cone's axis, and Z crossed with X then gives the
    // cone's axis as Y, which is what the meridian's second coordinate counts along.
    const VkDAIObjectId position =
        placement(cone.origin(), cone.refAxis().cross(cone.axis()), cone.refAxis());
    // Given in the coordinates of the placement above, not in those of the file: there the cone's
    // axis passes through the origin along Y. The shared origin and direction fit here too, since
    // only their numbers matter.
    const VkDAIObjectId axis = m_out.make("IfcAxis1Placement", {{"Location", point(VkGePoint3d::kOrigin)},
                                                                {"Axis", direction(VkGeVector3d::kYAxis)}});
    return m_out.make("IfcSurfaceOfRevolution",
                      {{"SweptCurve", profile}, {"Position", position}, {"AxisPosition", axis}});
  }

  // A face's range of (u, v) on its surface.
  static VkGeExtents2d envelopeOf(const VkBrFace& face) {
    VkGeExtents2d envelope;
    // Refuses instead of guessing a range, because the swept surface has to be cut to a definite
    // length or angle.
    if (face.getEnvelope(envelope) != eOk || !envelope.isValidExtents())
      refuse(L"a face whose boundary cannot be laid out on its surface");
    return envelope;
  }

  // Surfaces swept by splines are written as the B-spline surfaces they are,
  // over the face's reach: readers mesh those more surely than swept
  // surfaces of spline profiles.
  VkDAIObjectId bsplineSurface(const VkGeNurbNet& net) {
    VkArray<VkArray<VkDAIObjectId>> points;
    VkArray<VkArray<double>> weights;
    // The outer index runs along u and the inner one along v, for points and weights alike, so
    // both lists have the same shape as the degrees and knots expect.
    for (std::size_t i = 0; i < net.points.size(); ++i) {
      VkArray<VkDAIObjectId> row;
      for (const VkGePoint3d& p : net.points[i]) row.append(point(p));
      points.append(row);
      VkArray<double> rowWeights;
      for (const double w : net.weights[i]) rowWeights.append(w);
      weights.append(rowWeights);
    }
    const auto [uKnots, uMultiplicities] = distinctKnots(net.uKnots);
    const auto [vKnots, vMultiplicities] = distinctKnots(net.vKnots);
    std::vector<Attribute> attributes = {{"UDegree", net.uDegree},
                                         {"VDegree", net.vDegree},
                                         {"ControlPointsList", points},
                                         {"SurfaceForm", "UNSPECIFIED"},
                                         {"UClosed", VkDAI::Logical::kFalse},
                                         {"VClosed", VkDAI::Logical::kFalse},
                                         {"SelfIntersect", VkDAI::Logical::kFalse},
                                         {"UMultiplicities", uMultiplicities},
                                         {"VMultiplicities", vMultiplicities},
                                         {"UKnots", uKnots},
                                         {"VKnots", vKnots},
                                         {"KnotSpec", "UNSPECIFIED"}};
    // The weights gathered above are written only when the net is rational, as for the curves.
    if (!net.isRational()) return m_out.make("IfcBSplineSurfaceWithKnots", attributes);
    attributes.emplace_back("WeightsData", weights);
    return m_out.make("IfcRationalBSplineSurfaceWithKnots", attributes);
  }

  const VkBrBrep& m_brep;
  InstanceWriter& m_out;
  VkDAIObjectId m_origin;
  VkArray<VkDAIObjectId> m_axisDirections;
  // Keyed by the indices of this one B-rep, so an object of this class must not be used for a
  // second one.
  std::map<std::int32_t, VkDAIObjectId> m_vertices;
  std::map<std::int32_t, VkDAIObjectId> m_edges;
};

}  // namespace

Brep2IfcAdvancedBrepFiller::Brep2IfcAdvancedBrepFiller(const VkBrBrep& brep, VkDAI::Model* model, VkRxObject*)
    : m_brep(brep), m_model(model) {}

// Only stores the values; the scale is checked when the conversion runs.
void Brep2IfcAdvancedBrepFiller::setTransformation(const VkGeMatrix3d& matrix, double scale) {
  m_matrix = matrix;
  m_scale = scale;
}

// The instances must already belong to the model that is written to, as the new ones will refer to
// them.
void Brep2IfcAdvancedBrepFiller::setSharedPrimitives(const VkDAIObjectId& origin,
                                                     const VkArray<VkDAIObjectId>& axisDirections) {
  m_origin = origin;
  m_axisDirections = axisDirections;
}

VkResult Brep2IfcAdvancedBrepFiller::convertBrep2IfcAdvancedBrep(VkDAIObjectId& id) {
  if (!m_model || m_brep.isNull()) return eNullObjectPointer;
  // Written as a negated comparison so that a NaN scale fails as well; the last test rejects
  // infinity.
  if (!m_brep.isClosed() || !(m_scale > 0.0) || !std::isfinite(m_scale)) return eNotApplicable;
  if (!m_model->getEntityDefinition("IfcAdvancedBrep")) return eNotApplicable;
  // Declared outside the try block, so it still exists while the catch block runs and deletes the
  // instances as the function returns. An exception of another type leaves the function and has
  // the same clean-up on the way.
  InstanceWriter writer(*m_model);
  try {
    VkGeMatrix3d placed;
    placed.setToScaling(m_scale);
    // The matrix acts first and the scale after it, so the translation is scaled too: with a shift
    // of 1000 and a scale of 0.001, a point at x = 500 ends at 1.5.
    placed.postMultBy(m_matrix);
    const VkBrBrep moved = m_brep.transformedBy(placed);
    const VkDAIObjectId made = AdvancedBrepWriter(moved, writer, m_origin, m_axisDirections).write();
    // Nothing may fail between this call and the return, as the instances are no longer taken
    // back. The caller's id is set only now and keeps its old value on failure.
    writer.keep();
    id = made;
    return eOk;
  } catch (const VkError& error) {
    // An error that carries eOk must not read as success, since its instances are about to be
    // deleted.
    return error.code() == eOk ? eNotApplicable : error.code();
  }
}
