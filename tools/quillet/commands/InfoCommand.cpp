// `quillet info`: what a project holds.
#include <sstream>

#include "Axis/CRDAxis.h"
#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"
#include "commands/LandXmlInfo.h"
#include "commands/ProjectLoader.h"
#include "model/SectionRun.h"
#include "model/TerrainCoverage.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// "ditch in cut, limit 14 m" or "slopes only".
std::string sideText(const Roadside& side) {
  // The ditch's where value is used directly as the index, so these three texts must stay in the
  // order of that enumeration and cover all its values.
  static const char* const where[] = {"in cut", "in fill", "always"};
  std::string text;
  if (side.hasDitch) text = std::string("ditch ") + where[side.ditch.where];
  // The separator appears only when a ditch has already been written: a limit of 14 alone gives
  // "limit 14 m", with a ditch it becomes "ditch in cut, limit 14 m". With neither, the text stays
  // empty and the last line turns it into "slopes only".
  if (side.hasLimit) text += (text.empty() ? "" : ", ") + std::string("limit ") + shortestNumber(side.limit) + " m";
  return text.empty() ? "slopes only" : text;
}

// The roadside of the whole road and how many segments have their own.
std::string roadsideLine(const RoadSpec& road) {
  // A segment counts as having its own roadside when its sides are set. The left and right texts
  // come from the road's sides alone, so what a segment overrides shows up only in this number.
  int own = 0;
  for (const SegmentSpec& s : road.segments) own += s.sides ? 1 : 0;
  return "roadside: left " + sideText(road.sides.left) + "; right " + sideText(road.sides.right) + "; " +
         std::to_string(own) + " segments with their own";
}

// "pavement: 2 layers, 0.5 m (surface 0.2, base 0.3)".
std::string pavementLine(const PavementSpec& pavement) {
  // Names and thicknesses are parallel lists walked by one index, so the layers must hold a
  // thickness for each name. The total is summed on the way, and the separator is skipped for
  // index 0.
  double total = 0.0;
  std::string layers;
  for (std::size_t i = 0; i < pavement.layerNames.size(); ++i) {
    total += pavement.pavement.layers[i];
    layers += (i ? ", " : "") + pavement.layerNames[i] + " " + shortestNumber(pavement.pavement.layers[i]);
  }
  return "pavement: " + std::to_string(pavement.layerNames.size()) + " layers, " + lengthNumber(total) + " m (" +
         layers + ")";
}

}  // namespace

namespace {

// Counts come from the built axis, not from the project description, so the line describes the
// alignment as the host library holds it.
std::string elementCounts(const CRDAxis& axis) {
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  axis.GetCurveDatas(units);
  // The element's nType is the index here: 0 for straights, 1 for circular arcs, 2 for
  // transitions. The range test keeps other types from writing outside the array, and elements of
  // 0.001 or shorter are left out of the counts, though their unit still counts as a curve unit.
  int counts[3] = {0, 0, 0};
  for (const CCurveData& u : units)
    for (const CElement& e : u.arrElements)
      if (e.nType >= 0 && e.nType <= 2 && e.dLength > 0.001) ++counts[e.nType];
  return std::to_string(units.size()) + " curve units; " + std::to_string(counts[0]) + " straights, " +
         std::to_string(counts[1]) + " circular arcs, " + std::to_string(counts[2]) + " transitions";
}

}  // namespace

// "172800 triangles, plan extent x -300.000 to 3300.000, y -400.000 to 2000.000; the alignment lies
// inside it", or where it does not: the terrain a section run can cut its ground from.
std::string terrainText(const HostProject& project) {
  // terrainExtent fills both corners and reports whether it could. The corners are read only after
  // it has succeeded, and a project without triangles never gets that far.
  CRdVec2d min, max;
  if (project.terrainTriangles() == 0 || !project.terrainExtent(min, max)) return "none";
  std::string text = std::to_string(project.terrainTriangles()) + " triangles, plan extent x " + fixedNumber(min.x, 3) +
                     " to " + fixedNumber(max.x, 3) + ", y " + fixedNumber(min.y, 3) + " to " + fixedNumber(max.y, 3);
  const CRDAxis& axis = project.axis();
  // Each stretch is a from and to pair of own stakes where the alignment has terrain. No stretch,
  // one full-length stretch and anything else give three different endings.
  const std::vector<StakeStretch> over = stretchesOverTerrain(project);
  if (over.empty()) return text + "; the alignment lies outside it";
  // The comparison is exact, with no tolerance: one stretch counts as the whole alignment only if
  // it starts at 0.0 and ends at the very value of AxisLength(). A stretch that stops a little
  // short is listed by its stakes instead.
  if (over.size() == 1 && over.front().from == 0.0 && over.front().to == axis.AxisLength())
    return text + "; the alignment lies inside it";
  std::string stretches;
  for (const StakeStretch& s : over)
    stretches += (stretches.empty() ? "" : ", ") + stakeText(axis, s.from) + " to " + stakeText(axis, s.to);
  return text + "; the alignment lies inside it only from " + stretches;
}

// Takes one positional argument and no flags. A LandXML file is described as a file, while a JSON
// project is built into host objects first and then described from them and its parsed data.
int runInfo(const std::vector<std::string>& args, const CliContext& ctx) {
  const Arguments a("info", args, {}, {}, 1);
  // This test must come before loadProject, which accepts LandXML too and would build a project
  // from it instead of listing what the file holds.
  if (isLandXmlFile(a.positional(0))) {
    ctx.out << landXmlInfo(a.positional(0), ctx);
    return kExitDone;
  }
  // The terrain use is left at its default, kRead, because the terrain line below needs the
  // triangles.
  const auto project = loadProject(a.positional(0), ctx);
  const ProjectFile& p = project->project();
  CRDAxis& axis = project->axis();
  const double length = axis.AxisLength();
  // The text is gathered here and sent to ctx.out only at the end, so an exception halfway leaves
  // no partial description on the output.
  std::ostringstream out;
  out << "project: " << p.name << "\n";
  // A LandXML source is tested first and wins over the by-elements flag; what remains is called
  // "by JDs".
  const char* source = p.alignmentLandXml.given() ? "from LandXML" : p.alignmentByElements ? "by elements" : "by JDs";
  out << "alignment: " << utf8(axis.Name()) << " (" << source << ")\n";
  out << "units: " << unitSystemDescription(project->units()) << ", angles in degrees\n";
  // The range is given twice: as displayed stations through stakeText, and as own stakes, which
  // run from 0 to the axis length.
  out << "stake range: " << stakeText(axis, 0.0) << " to " << stakeText(axis, length) << " (own stakes 0 to "
      << lengthNumber(length) << ")\n";
  out << "elements: " << elementCounts(axis) << "\n";
  out << "profile: " << (p.profile.empty() ? std::string("none") : std::to_string(p.profile.size()) + " grade points")
      << "\n";
  out << "terrain: " << terrainText(*project) << "\n";
  if (!p.road.present) {
    out << "road: none\n";
  } else {
    out << "road: " << p.road.segments.size() << " segments\n";
    for (const SegmentSpec& s : p.road.segments) {
      // The segment's width is the sum of its bands' widths, so bands of 3.5 and 1.5 print as "2
      // bands, 5.00".
      double width = 0.0;
      for (const pavix::CRDBandDef& b : s.scheme->GetBandArray()) width += b.GetWidth();
      out << "  " << stakeText(axis, s.from) << " to " << stakeText(axis, s.to) << ": "
          << s.scheme->GetBandArray().size() << " bands, " << fixedNumber(width, 2) << " "
          << unitSymbol(project->units(), Quantity::Length) << " wide\n";
    }
    out << "superelevation objects: " << p.road.superelevations.size() << "\n";
    // Widenings are counted on the built road, which can be null and then gives 0. The
    // superelevations above are counted in the project description.
    out << "widening objects: " << (project->road() ? project->road()->GetWidenings().size() : 0) << "\n";
    out << "slopes: " << (p.road.slopes.present ? "fill 1:" + shortestNumber(p.road.slopes.description.fill.ratio) +
                                                      ", cut 1:" + shortestNumber(p.road.slopes.description.cut.ratio)
                                                : std::string("none"))
        << "\n";
    // Roadside, pavement and topsoil get a line only when the project has them, unlike slopes,
    // which print "none".
    if (p.road.hasRoadside()) out << roadsideLine(p.road) << "\n";
    if (!p.road.pavement.layerNames.empty()) out << pavementLine(p.road.pavement) << "\n";
    if (p.road.topsoilDepth > 0.0) out << "topsoil: " << shortestNumber(p.road.topsoilDepth) << " m\n";
  }
  out << "cut steps: " << (p.cutSteps.enabled ? "on" : "off") << "\n";
  ctx.out << out.str();
  return kExitDone;
}

}  // namespace quillet::cli
