// The host's polyline utilities: curves to vertices with bulges and back, reversing and cutting.
#pragma once
#include <vector>

#include "Pub/CRd3dVertexAndBulge.h"
#include "Zorit/CRdVec3Base.h"

namespace lumo {
class GeCurve3d;
class GeCompositeCurve3d;
}  // namespace lumo

namespace pavix::ModelingUtils {

// The vertices of `curve` in its direction: lines as they are, arcs as bulges (an arc of more
// than half a turn in pieces of at most half a turn), transitions as arcs within 1 mm. Pieces
// of a composite that meet share one vertex; where they do not meet, a straight segment joins
// them. Empty for a null curve.
std::vector<CRd3dVertexAndBulge> ConvertGeCurve3dToPts(const lumo::GeCurve3d* curve);

// The same polyline run backwards: the vertices in reverse order, every bulge moved to the
// vertex that now starts its segment and negated. `in` and `out` may be the same vector.
void Reverse(const std::vector<CRd3dVertexAndBulge>& in, std::vector<CRd3dVertexAndBulge>& out);

// The piece of the open polyline `in` between the points nearest (in plan) to `from` and to
// `to`, in the polyline's own direction whichever of the two comes first; partial arcs keep
// their circle, and a nearest point within 1e-6 m of a vertex cuts at that vertex. Replaces
// `out`. False (`out` untouched) when `in` has fewer than two vertices, a point lies farther than
// 0.01 m from the polyline, or the two points cut it at one place.
bool Split(const std::vector<CRd3dVertexAndBulge>& in, const CRdVec3Base<double>& from,
           const CRdVec3Base<double>& to, std::vector<CRd3dVertexAndBulge>& out);

// A new composite curve, owned by the caller, of the segments between consecutive vertices
// (lines for bulge 0, else arcs in the plane of their start vertex), and, when `closed`, of the
// segment from the last vertex back to the first with the last vertex's bulge. Segments shorter
// than 1e-12 m are left out. Null when no segment remains.
lumo::GeCompositeCurve3d* ConvertPtsToGeCurve3d(const std::vector<CRd3dVertexAndBulge>& vertices, bool closed);

}  // namespace pavix::ModelingUtils
