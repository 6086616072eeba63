// One measured cross-section as the tool reports it: what the library stored on the host section.
#include "model/SectionRecord.h"

#include <algorithm>
#include <cmath>

#include "PavixCore/CRBSection.h"
#include "PavixCore/StandinSectionLine.h"

namespace quillet::cli {

namespace {

// The codes a host line carries, ascending. A line of the stand-in host lists its own; of any other
// line the host answers only "has code c?", so every 8-bit code is asked.
std::vector<int> codesOf(const pavix::ISectionLine& line) {
  if (const auto* own = dynamic_cast<const pavix::standin::StandinSectionLine*>(&line)) return own->codes.ascending();
  std::vector<int> codes;
  for (int c = 0; c < 256; ++c)
    if (line.HasCode(static_cast<pavix::ISectionLine::ECode>(c))) codes.push_back(c);
  return codes;
}

// An index outside the list gives a default point instead of a read past the end of the vector.
CRdVec2d pointAt(const std::vector<CRdVec2d>& points, int index) {
  if (index < 0 || index >= static_cast<int>(points.size())) return {};
  return points[static_cast<std::size_t>(index)];
}

}  // namespace

const char* statusText(SectionStatus status) {
  switch (status) {
    case SectionStatus::Ok:
      return "ok";
    case SectionStatus::Incomplete:
      return "incomplete";
    case SectionStatus::Skipped:
      return "skipped";
  }
  return "ok";
}

std::string statusNote(SectionStatus status, const std::string& problem) {
  if (status == SectionStatus::Ok) return {};
  return std::string(statusText(status)) + ": " + problem;
}

// Keeps the section's own line order and each line's direction, which polylinesWithCode depends on
// when it joins neighbours.
std::vector<std::pair<CRdVec2d, CRdVec2d>> SectionRecord::linesWithCode(int code) const {
  std::vector<std::pair<CRdVec2d, CRdVec2d>> result;
  for (const Line& line : lines)
    if (std::find(line.codes.begin(), line.codes.end(), code) != line.codes.end())
      result.emplace_back(pointAt(points, line.from), pointAt(points, line.to));
  return result;
}

std::vector<std::vector<CRdVec2d>> SectionRecord::polylinesWithCode(int code) const {
  std::vector<std::vector<CRdVec2d>> polylines;
  for (const auto& [a, b] : linesWithCode(code)) {
    // Joints are found by comparing points, not indices. Lines A-B, B-C, D-E give A-B-C and D-E,
    // but B-C followed by A-B stays two polylines.
    if (polylines.empty() || polylines.back().back() != a) polylines.push_back({a});
    polylines.back().push_back(b);
  }
  return polylines;
}

std::vector<CRdVec2d> outlineOf(const SectionRecord& section) {
  auto lines = section.linesWithCode(pavix::ISectionLine::EarthworkOutline);
  // Compares the stored start points, so a line's direction matters. The sort is stable: lines
  // with the same start x keep the section's order.
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
  std::vector<CRdVec2d> outline;
  for (const auto& [a, b] : lines) {
    // The library passes over lines this close to vertical.
    if (std::abs(a.x - b.x) <= 0.003) continue;
    // Lines (-5, 1)-(0, 2) and (0, 2)-(5, 1) give three points; where neighbours do not touch,
    // both ends stay.
    for (const CRdVec2d& p : {a, b})
      if (outline.empty() || outline.back() != p) outline.push_back(p);
  }
  return outline;
}

// Copies the geometry and areas out of the host section. The status stays Ok and the quantities
// stay empty here; runSections adds both afterwards.
SectionRecord recordOf(const pavix::CRBSection& section, bool measured) {
  SectionRecord record;
  record.stake = section.Stake();
  record.centerElevation = section.CenterElevation();
  record.measured = measured;
  // An area never stored becomes 0, just like a real zero, so the number alone cannot show that
  // measuring failed.
  record.fill = section.GetFillArea(pavix::ISectionLine::EarthworkOutline).value_or(0.0f);
  record.cut = section.GetDigArea(pavix::ISectionLine::EarthworkOutline).value_or(0.0f);
  record.cutStepArea = section.GetDigArea(pavix::ISectionLine::CutStepLine).value_or(0.0f);
  // Each point is copied in order, because the lines refer to points by their position in this
  // list.
  for (const pavix::SectionPoint& p : section.GetPoints()) record.points.emplace_back(p.x, p.y);
  for (const auto& line : section.GetLines()) {
    // Null lines are dropped, so positions in record.lines may differ from those on the host.
    if (!line) continue;
    record.lines.push_back({line->StartIndex(), line->EndIndex(), codesOf(*line)});
  }
  section.GetSurfaceLine(record.ground);
  return record;
}

}  // namespace quillet::cli
