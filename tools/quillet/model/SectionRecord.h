// One measured cross-section as the tool reports it: what the library stored on the host section.
#pragma once
#include <string>
#include <vector>

#include "Zorit/CRdVec2d.h"

namespace pavix {
class CRBSection;
}

namespace quillet::cli {

// A quantity of a section beside its fill, cut and cut-step areas, in square units: the topsoil
// stripped, the area of a pavement layer.
struct SectionQuantity {
  std::string name;  // "topsoil", or the pavement layer's name
  double area = 0.0;
};

// How far a section could be made and measured. Ok: made, measured, its ground reaching its catch
// points. Incomplete: made, but without ground, outline or areas, or with ground that stops short
// of a catch point, so its areas are not those of the whole section. Skipped: no section could be
// made at the stake (outside every road segment, outside the design profile).
enum class SectionStatus { Ok, Incomplete, Skipped };

// "ok", "incomplete", "skipped", as the outputs write it.
const char* statusText(SectionStatus status);
// The status with its problem, as the messages and the outputs write a section that is not whole:
// "incomplete: no ground line: no terrain under the section"; empty when the status is Ok.
std::string statusNote(SectionStatus status, const std::string& problem);

// Coordinates are section coordinates: x the offset from the centre line (negative to the left),
// y the elevation relative to the centre elevation, in the project's length unit. Areas are in
// square units, 0 where none was stored.
struct SectionRecord {
  struct Line {
    int from = 0;
    int to = 0;
    std::vector<int> codes;  // ascending
  };

  double stake = 0.0;
  double centerElevation = 0.0;  // absolute elevation of the centre-line point
  float fill = 0.0f;             // stored under code 19
  float cut = 0.0f;              // stored under code 19
  float cutStepArea = 0.0f;      // stored under code 48
  bool measured = false;         // what CalcSectionArea returned
  SectionStatus status = SectionStatus::Ok;
  std::string problem;  // why the status is not Ok, in words ("; " between several); empty when it is
  std::vector<CRdVec2d> points;
  std::vector<Line> lines;
  std::vector<CRdVec2d> ground;  // the section's ground line, left to right
  std::vector<SectionQuantity> quantities;  // the road's own (topsoil, pavement layers), in one order per run

  // The lines that carry `code`, as pairs of points.
  std::vector<std::pair<CRdVec2d, CRdVec2d>> linesWithCode(int code) const;
  // The lines that carry `code` joined into polylines: a line that starts where the one before it
  // (in the section's order) ended continues its polyline.
  std::vector<std::vector<CRdVec2d>> polylinesWithCode(int code) const;
};

// The earthwork outline of the section's code-19 lines, chained left to right the way the
// library reads it (lines ordered by their start x, joints given once).
std::vector<CRdVec2d> outlineOf(const SectionRecord& section);

// The record of a host section after CalcSectionArea returned `measured`.
SectionRecord recordOf(const pavix::CRBSection& section, bool measured);

}  // namespace quillet::cli
