// The alignment's horizontal elements as pieces in survey coordinates, for writing them out.
#pragma once
#include <optional>
#include <vector>

#include "Axis/CRDAxis.h"
#include "Zorit/CRdVec2d.h"
#include "model/ProjectFile.h"

namespace quillet::cli {

// One element longer than 0.001. Points are survey coordinates: the host's plan point rotated and
// translated as the drawing settings say, x east and y north (the settings' swap of X and Y
// changes how the tables label a point, not where it is, so it is not applied). Directions are radians
// counter-clockwise from east; radii metres, infinity at a straight end.
struct PlanPiece {
  enum class Kind { Line, Arc, Transition };
  Kind kind = Kind::Line;
  double fromStake = 0.0;  // own stakes
  double toStake = 0.0;
  CRdVec2d start;
  CRdVec2d end;
  double startDirection = 0.0;
  double endDirection = 0.0;
  bool clockwise = false;
  double radius = 0.0;  // arcs
  double startRadius = 0.0;
  double endRadius = 0.0;
  std::optional<CRdVec2d> center;  // arcs
  std::optional<CRdVec2d> pi;      // curves: where the start and end tangents meet, when they do ahead
  double length() const { return toStake - fromStake; }
};

std::vector<PlanPiece> planPieces(const CRDAxis& axis, const HostSettings& settings);

// The survey point of a host plan point, and the survey direction of a host direction (radians).
CRdVec2d surveyPoint(const HostSettings& settings, double x, double y);
double surveyDirection(const HostSettings& settings, double hostDirection);

// Clockwise azimuth from north in degrees, [0, 360), of a survey direction.
double azimuthDegrees(double surveyDirection);

}  // namespace quillet::cli
