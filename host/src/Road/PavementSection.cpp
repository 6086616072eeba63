// The design lines of a section with its pavement structure, and the area of each pavement layer.
#include "Road/PavementSection.h"

#include <algorithm>
#include <cmath>

namespace pavix::detail {

namespace {

bool isPaved(int kind, const standin::Pavement& pavement) {
  return std::find(pavement.bandKinds.begin(), pavement.bandKinds.end(), kind) != pavement.bandKinds.end();
}

double heightAt(const std::vector<CRdVec2d>& line, double x) {
  for (std::size_t k = 0; k + 1 < line.size(); ++k) {
    const CRdVec2d& a = line[k];
    const CRdVec2d& b = line[k + 1];
    if (x <= b.x || k + 2 == line.size()) return b.x > a.x ? a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y) : a.y;
  }
  return line.empty() ? 0.0 : line.front().y;
}

// The finished grade `top` of one pavement lowered by `depth` and cut back at both ends by
// `inset`; a single point in the middle where the insets meet.
std::vector<CRdVec2d> boundaryAt(const std::vector<CRdVec2d>& top, double depth, double inset) {
  double left = top.front().x + inset;
  double right = top.back().x - inset;
  if (left >= right) left = right = 0.5 * (top.front().x + top.back().x);
  std::vector<CRdVec2d> line{{left, heightAt(top, left) - depth}};
  for (const CRdVec2d& p : top)
    if (p.x > left && p.x < right) line.emplace_back(p.x, p.y - depth);
  if (right > left) line.emplace_back(right, heightAt(top, right) - depth);
  return line;
}

// The area between an upper and a lower boundary joined at their ends (shoelace formula).
double areaBetween(const std::vector<CRdVec2d>& upper, const std::vector<CRdVec2d>& lower) {
  std::vector<CRdVec2d> ring = upper;
  ring.insert(ring.end(), lower.rbegin(), lower.rend());
  double twice = 0.0;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const CRdVec2d& a = ring[k];
    const CRdVec2d& b = ring[(k + 1) % ring.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5 * std::fabs(twice);
}

// One pavement over the finished grade `top`: its lines added to `section`, its layer areas added
// to the section's.
void addPavement(const std::vector<CRdVec2d>& top, const standin::Pavement& pavement, DesignSection& section) {
  section.lines.push_back({DesignLineKind::FinishedGrade, top});
  std::vector<std::vector<CRdVec2d>> boundaries{top};
  double depth = 0.0;
  for (std::size_t i = 0; i < pavement.layers.size(); ++i) {
    depth += pavement.layers[i];
    boundaries.push_back(boundaryAt(top, depth, pavement.edgeRatio * depth));
    section.layerAreas[i] += areaBetween(boundaries[i], boundaries[i + 1]);
  }
  for (std::size_t i = 1; i + 1 < boundaries.size(); ++i)
    section.lines.push_back({DesignLineKind::LayerBoundary, boundaries[i]});
  // Down the left edge, along the subgrade, up the right edge.
  std::vector<CRdVec2d> outline;
  outline.reserve(2 * boundaries.size() + boundaries.back().size());
  for (const std::vector<CRdVec2d>& boundary : boundaries) outline.push_back(boundary.front());
  outline.insert(outline.end(), boundaries.back().begin() + 1, boundaries.back().end());
  for (auto it = boundaries.rbegin() + 1; it != boundaries.rend(); ++it) outline.push_back(it->back());
  section.lines.push_back({DesignLineKind::Outline, outline});
}

}  // namespace

DesignSection designSection(const Formation& formation, const standin::Pavement& pavement) {
  DesignSection section;
  if (pavement.layers.empty()) {
    section.lines.push_back({DesignLineKind::Outline, formation.points});
    return section;
  }
  section.layerAreas.assign(pavement.layers.size(), 0.0);
  // Runs of stretches that are all paved, or all not, one after another.
  std::size_t start = 0;
  while (start < formation.kinds.size()) {
    const bool paved = isPaved(formation.kinds[start], pavement);
    std::size_t end = start + 1;
    while (end < formation.kinds.size() && isPaved(formation.kinds[end], pavement) == paved) ++end;
    const std::vector<CRdVec2d> run(formation.points.begin() + static_cast<std::ptrdiff_t>(start),
                                    formation.points.begin() + static_cast<std::ptrdiff_t>(end + 1));
    if (paved)
      addPavement(run, pavement, section);
    else
      section.lines.push_back({DesignLineKind::OutlineFinishedGrade, run});
    start = end;
  }
  return section;
}

}  // namespace pavix::detail
