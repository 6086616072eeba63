// Reads our JSON project file (docs/project-format.md) into a checked ProjectFile.
#include "readers/ProjectReader.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <map>

#include "PavixCore/StandinSectionCodes.h"
#include "Slope/SlopeSettings.h"
#include "builders/InputLimits.h"
#include "commands/ProjectLoader.h"
#include "readers/JsonInput.h"

namespace quillet::cli {

namespace {

constexpr double kDegree = 0.017453292519943295;  // pi / 180
constexpr int kMaxGridCells = 4000;               // per direction
constexpr long long kMaxGridTotal = 4000000;      // cells in all: 8 million triangles

// A plan point [x, y]; alignments lie in the plane z = 0 (elevations come from the profile).
OdGePoint3d planPoint(const JsonArrayReader& xy) {
  // The size check comes before the two reads, so a list such as [10, 20, 5] is refused as a whole
  // instead of losing its third number.
  xy.requireSize(2, "coordinates [x, y]");
  return OdGePoint3d(xy.number(0), xy.number(1), 0.0);
}

// Fields read with `out`'s own value as default leave that value standing when they are absent.
// Angles are typed in degrees and stored multiplied by kDegree; their defaults are written in
// degrees too, so that they pass through the same conversion: 90 becomes about 1.5708.
void readSettings(JsonObjectReader& s, HostSettings& out) {
  out.angleFormat = s.integer("angleFormat", out.angleFormat, 0, 9);
  out.anglePrecision = s.integer("anglePrecision", out.anglePrecision, 0, 12);
  out.northDirection = s.number("northDirection", 90.0, NumberRange::between(-360.0, 360.0)) * kDegree;
  out.decimals = s.integer("decimals", out.decimals, 0, 12);
  // The result of unitSystemNamed is dereferenced without a test, so a name added to this list
  // must also be one that function knows.
  out.units = *unitSystemNamed(s.choice("units", "metric", {"metric", "usFeet", "feet"}));
  // These two are stored just when the file gives them. Without the test an absent field would
  // overwrite what `out` holds with "k" or 3, and a reader of the settings could no longer tell a
  // given value from a missing one.
  if (s.has("stations")) out.plusStations = s.choice("stations", "k", {"k", "plus"}) == "plus";
  if (s.has("stationDecimals")) out.stationDecimals = s.integer("stationDecimals", 3, 0, 6);
  s.optionalObject("coordinates", [&](JsonObjectReader& c) {
    out.translateX = c.number("translateX", 0.0);
    out.translateY = c.number("translateY", 0.0);
    out.rotation = c.number("rotation", 0.0, NumberRange::between(-360.0, 360.0)) * kDegree;
    out.swapXY = c.flag("swapXY", false);
  });
}

// Both factors fall back to 1.0, which leaves a multiplied volume unchanged, and neither may be 0.
// The free haul distance has no default here: when it is absent the field of `out` is left
// untouched, while a given 0 is stored.
void readEarthwork(JsonObjectReader& e, EarthworkSettings& out) {
  out.cutFactor = e.number("cutFactor", 1.0, NumberRange::positive());
  out.fillFactor = e.number("fillFactor", 1.0, NumberRange::positive());
  if (e.has("freeHaul")) out.freeHaul = e.requiredNumber("freeHaul", NumberRange::nonNegative());
}

// The start and end points stand apart from the list, so "jds" holds just the points between them
// and may be empty as far as this function is concerned. Their order in the file is the order in
// d.jds.
void readJds(JsonObjectReader& a, builders::AlignmentDesign& d) {
  d.start = planPoint(a.array("start"));
  d.end = planPoint(a.array("end"));
  const JsonArrayReader jds = a.array("jds");
  jds.requireAtMost(builders::kMaxAlignmentElements, "intersection points", "alignment");
  for (int i = 0; i < jds.size(); ++i) {
    JsonObjectReader j = jds.object(i);
    builders::IntersectionPoint ip;
    ip.point = OdGePoint3d(j.requiredNumber("x"), j.requiredNumber("y"), 0.0);
    ip.radius = j.number("radius", 0.0, NumberRange::nonNegative());
    // "ls" is a shorthand for both transitions, and "ls1" or "ls2" overrides it on its own side.
    // With ls 50 and ls1 30 the point gets ls1 = 30 and ls2 = 50; with none of the three both are
    // 0.
    const double ls = j.number("ls", 0.0, NumberRange::nonNegative());
    ip.ls1 = j.number("ls1", ls, NumberRange::nonNegative());
    ip.ls2 = j.number("ls2", ls, NumberRange::nonNegative());
    // The test looks at the resolved lengths, so a bare "ls" on a point without a radius is caught
    // as well, since it has already been copied into ls1 and ls2.
    if (ip.radius == 0.0 && (ip.ls1 > 0.0 || ip.ls2 > 0.0))
      jds.fail(i, "a plain turning point (radius 0) has no transitions");
    j.finish();
    d.jds.push_back(ip);
  }
}

// The sign convention for arcs and clothoids alike: right is 1, left is -1, and a missing "turn"
// counts as right.
int turnOf(JsonObjectReader& e) {
  return e.choice("turn", "right", {"left", "right"}) == "right" ? 1 : -1;
}

// A clothoid end radius: a positive number, or "inf" / absent for a straight end.
double endRadius(JsonObjectReader& e, const char* key) {
  // Absence is settled first, then text, and what remains must be a number. A radius of 0 is
  // refused rather than taken as straight, so a straight end has just two spellings: no field, or
  // "inf".
  if (!e.has(key)) return builders::kStraightEnd;
  if (e.isText(key)) {
    if (e.text(key, "") == "inf") return builders::kStraightEnd;
    e.fail(key, "expected a radius or \"inf\"");
  }
  return e.requiredNumber(key, NumberRange::positive());
}

// Builds the alignment as a chain: one start point, one start direction in radians, then elements
// that carry lengths, radii and turns but no coordinates. The position of an element therefore
// follows from those before it, and the order of the list must be kept.
void readElements(JsonObjectReader& a, builders::ElementDesign& d) {
  d.start = planPoint(a.array("start"));
  d.startDirection = a.requiredNumber("startDirection", NumberRange::between(-360.0, 360.0)) * kDegree;
  const JsonArrayReader list = a.array("elements");
  list.requireAtLeast(1, "elements");
  list.requireAtMost(builders::kMaxAlignmentElements, "elements", "alignment");
  for (int i = 0; i < list.size(); ++i) {
    JsonObjectReader e = list.object(i);
    // The kind decides which further fields are read, and the last branch takes whatever is
    // neither line nor arc. A kind added to this list needs a branch of its own above it, or it
    // would be read as a clothoid.
    const std::string kind = e.choice("kind", "", {"line", "arc", "clothoid"});
    const double length = e.requiredNumber("length", NumberRange::positive());
    if (kind == "line") {
      d.elements.push_back(builders::lineElement(length));
    } else if (kind == "arc") {
      const double radius = e.requiredNumber("radius", NumberRange::positive());
      d.elements.push_back(builders::arcElement(radius, length, turnOf(e)));
    } else {
      const double r1 = endRadius(e, "startRadius");
      const double r2 = endRadius(e, "endRadius");
      // Equal ends would mean a constant curvature, which is an arc or a line and not a spiral.
      // Leaving out both radii gives kStraightEnd twice and is refused here in the same way as 300
      // and 300.
      if (r1 == r2) list.fail(i, "a clothoid needs two different end radii");
      d.elements.push_back(builders::clothoidElement(r1, r2, length, turnOf(e)));
    }
    e.finish();
  }
}

// The "landxml" field of `o`, a path relative to the project file, and the optional field `nameKey`
// that picks the alignment or surface in the file.
LandXmlPart readLandXmlPart(JsonObjectReader& o, const std::string& projectFile, const char* nameKey) {
  LandXmlPart part;
  const QString relative = QString::fromStdString(o.requiredText("landxml"));
  if (relative.isEmpty()) o.fail("landxml", "must name a file");
  // The path is resolved against the folder of the project file, not the working directory:
  // "land/site.xml" in "jobs/a.json" becomes "jobs/land/site.xml". QDir::filePath returns an
  // absolute path as it is.
  part.file = QFileInfo(QString::fromStdString(projectFile)).dir().filePath(relative).toStdString();
  // An absent name is kept as empty text rather than refused, which leaves the choice of the
  // alignment or surface to the code that opens the file.
  part.name = o.text(nameKey, "");
  part.spot = {o.pathOf("landxml"), o.lineOf("landxml")};
  return part;
}

// An alignment from a LandXML file takes its name, stakes and geometry from the file.
void readLandXmlAlignment(ProjectFile& p, JsonObjectReader& a) {
  // The file supplies these values, so a field given here as well is reported instead of being
  // silently ignored. A new field of the written-out alignment belongs in this list too.
  for (const char* key : {"name", "startStake", "startJdNumber", "start", "end", "jds", "startDirection", "elements"})
    if (a.has(key)) a.fail(key, "not with \"landxml\": the alignment is the file's");
  p.alignmentLandXml = readLandXmlPart(a, p.file, "landxmlName");
}

// Picks one of three sources for the alignment. A LandXML reference is handled first and returns
// early, so the defaults for name, stake and number below are not applied to it; otherwise the
// result goes into elementDesign or jdDesign, and alignmentByElements tells which of the two is
// filled.
void readAlignment(ProjectFile& p, JsonObjectReader& a) {
  p.alignmentSpot = {a.path(), a.line()};
  if (a.has("landxml")) {
    readLandXmlAlignment(p, a);
    a.finish();
    return;
  }
  const std::wstring name = QString::fromStdString(a.text("name", "A1")).toStdWString();
  const double startStake = a.number("startStake", 0.0);
  const int startJd = a.integer("startJdNumber", 1, 0, 1000000);
  // Equality of the two tests catches both mistakes at once: true == true when both lists are
  // given, false == false when neither is.
  if (a.has("jds") == a.has("elements"))
    a.failWhole("give one of \"jds\" (with \"start\" and \"end\"), \"elements\" or \"landxml\"");
  p.alignmentByElements = a.has("elements");
  if (p.alignmentByElements) {
    p.elementDesign.name = name;
    p.elementDesign.startStake = startStake;
    p.elementDesign.startInterIndex = startJd;
    readElements(a, p.elementDesign);
  } else {
    p.jdDesign.name = name;
    p.jdDesign.startStake = startStake;
    p.jdDesign.startInterIndex = startJd;
    readJds(a, p.jdDesign);
  }
  a.finish();
}

// Declared ahead because the profile and ditch readers call them, while their definitions stand
// after readRoad.
double stakeField(ProjectFile& p, JsonObjectReader& o, const char* key, std::function<double&(ProjectFile&)> field);
double stakeOrStation(JsonObjectReader& o, const char* key, std::optional<StationField>& station);

// Fills p.profile from grade points, or notes a LandXML file and leaves p.profile empty. As in the
// alignment, comparing the two tests refuses both sources together as well as none.
void readProfile(ProjectFile& p, JsonObjectReader& pr) {
  p.profileSpot = {pr.path(), pr.line()};
  if (pr.has("points") == pr.has("landxml")) pr.failWhole("give either \"points\" or \"landxml\"");
  if (pr.has("landxml")) {
    p.profileLandXml = readLandXmlPart(pr, p.file, "landxmlAlignment");
    return;
  }
  const JsonArrayReader points = pr.array("points");
  points.requireAtLeast(2, "grade points");
  points.requireAtMost(builders::kMaxProfilePoints, "grade points", "profile");
  bool previousWasStation = false;
  for (int i = 0; i < points.size(); ++i) {
    JsonObjectReader g = points.object(i);
    builders::GradePoint gp;
    const auto index = static_cast<std::size_t>(i);
    const bool station = g.isText("stake");
    // The setter finds the point by its index in whichever ProjectFile it is handed. A pointer to
    // gp or into p.profile would not do: gp is a local, the vector moves its items as it grows,
    // and the project is returned by value. It may run only after the push_back below has put the
    // point at that index.
    gp.stake = stakeField(p, g, "stake", [index](ProjectFile& f) -> double& { return f.profile[index].stake; });
    gp.elevation = g.requiredNumber("elevation");
    gp.radius = g.number("radius", 0.0, NumberRange::nonNegative());
    // Stations are compared by the profile builder once they are own stakes.
    const bool comparable = !station && !previousWasStation;
    previousWasStation = station;
    // The test for i > 0 must come first, because back() needs a point to look at. Equal stakes
    // are refused too: 50 after 50 is not greater.
    if (i > 0 && comparable && !(gp.stake > p.profile.back().stake))
      points.fail(i, "stake " + numberText(gp.stake) + " must be greater than the previous point's " +
                         numberText(p.profile.back().stake));
    g.finish();
    // Pushed last, so that back() in the check above still means the previous point and not this
    // one.
    p.profile.push_back(gp);
  }
}

// Reads one summand of the terrain height. The kind selects the fields, and the fields of the
// other kinds keep the defaults of HeightTerm. Angles are stored in radians, while wavelengths and
// radii must be above 0.
HeightTerm readTerm(JsonObjectReader& t) {
  HeightTerm term;
  const std::string kind = t.choice("kind", "", {"plane", "wave", "hill"});
  if (kind == "plane") {
    term.kind = HeightTerm::Kind::Plane;
    term.slopeX = t.number("slopeX", 0.0);
    term.slopeY = t.number("slopeY", 0.0);
  } else if (kind == "wave") {
    term.kind = HeightTerm::Kind::Wave;
    term.amplitude = t.requiredNumber("amplitude");
    term.wavelength = t.requiredNumber("wavelength", NumberRange::positive());
    term.direction = t.number("direction", 0.0, NumberRange::between(-360.0, 360.0)) * kDegree;
    term.phase = t.number("phase", 0.0, NumberRange::between(-360.0, 360.0)) * kDegree;
  } else {
    term.kind = HeightTerm::Kind::Hill;
    term.x = t.requiredNumber("x");
    term.y = t.requiredNumber("y");
    term.height = t.requiredNumber("height");
    term.radius = t.requiredNumber("radius", NumberRange::positive());
    // "radius" has to be read before this line, as it is the default here: a hill with radius 40
    // and no "radiusAlong" gets 40 both ways, which makes it round and its direction without
    // effect on the shape.
    term.radiusAlong = t.number("radiusAlong", term.radius, NumberRange::positive());
    term.direction = t.number("direction", 0.0, NumberRange::between(-360.0, 360.0)) * kDegree;
  }
  t.finish();
  return term;
}

// Reads a terrain that is computed from a formula: the grid says where the heights are taken, the
// base and the terms say what they are. Both blocks are required, but the height block may be
// empty, which leaves a flat terrain at 0.
void readGridTerrain(TerrainSpec& terrain, JsonObjectReader& t) {
  terrain.kind = TerrainSpec::Kind::Grid;
  JsonObjectReader g = t.object("grid");
  terrain.grid.originX = g.requiredNumber("originX");
  terrain.grid.originY = g.requiredNumber("originY");
  terrain.grid.cellX = g.requiredNumber("cellX", NumberRange::positive());
  // Square cells are the default, so "cellX" must already be in place when this line runs.
  terrain.grid.cellY = g.number("cellY", terrain.grid.cellX, NumberRange::positive());
  terrain.grid.columns = g.integer("columns", 0, 1, kMaxGridCells);
  terrain.grid.rows = g.integer("rows", 0, 1, kMaxGridCells);
  // Presence is tested separately because the default 0 lies outside the permitted range and
  // stands for no real count. The test comes before the product below, which would otherwise be
  // built from such a 0.
  if (!g.has("columns") || !g.has("rows")) g.failWhole("the grid needs \"columns\" and \"rows\"");
  // The limit per direction is not enough by itself: 4000 by 4000 passes it with 16000000 cells.
  // Here 2000 by 2000 gives 4000000 and is just allowed, while 2001 by 2000 gives 4002000 and is
  // refused.
  const long long cells = static_cast<long long>(terrain.grid.columns) * terrain.grid.rows;
  if (cells > kMaxGridTotal)
    g.failWhole("the grid has " + std::to_string(cells) + " cells; at most " + std::to_string(kMaxGridTotal) +
                " are allowed");
  g.finish();
  JsonObjectReader h = t.object("height");
  terrain.base = h.number("base", 0.0);
  if (h.has("terms")) {
    const JsonArrayReader terms = h.array("terms");
    for (int i = 0; i < terms.size(); ++i) {
      JsonObjectReader term = terms.object(i);
      terrain.terms.push_back(readTerm(term));
    }
  }
  h.finish();
}

// Reads points first and faces second, because the number of points bounds the indices that a face
// may use.
void readMeshTerrain(TerrainSpec& terrain, JsonObjectReader& t) {
  terrain.kind = TerrainSpec::Kind::Mesh;
  const JsonArrayReader points = t.array("points");
  points.requireAtLeast(3, "points");
  points.requireAtMost(builders::kMaxTerrainPoints, "points", "terrain");
  for (int i = 0; i < points.size(); ++i) {
    const JsonArrayReader xyz = points.array(i);
    xyz.requireSize(3, "coordinates [x, y, z]");
    terrain.points.push_back(CRdVec3Base<double>(xyz.number(0), xyz.number(1), xyz.number(2)));
  }
  const JsonArrayReader faces = t.array("faces");
  faces.requireAtLeast(1, "faces");
  faces.requireAtMost(builders::kMaxTerrainFaces, "faces", "terrain");
  // Point indices count from 0, so four points allow 0 to 3. At least three points have been
  // required above, which keeps this bound at 2 or more.
  const int last = points.size() - 1;
  for (int i = 0; i < faces.size(); ++i) {
    const JsonArrayReader f = faces.array(i);
    f.requireSize(3, "point indices");
    pavix::CRBTin::Face face{};
    face[0] = f.integer(0, 0, last);
    face[1] = f.integer(1, 0, last);
    face[2] = f.integer(2, 0, last);
    terrain.faces.push_back(face);
  }
}

// Chooses among three sources of the ground and leaves their fields to the matching reader. The
// fields that accompany a source, "height" and "faces", are not counted below; the reader of that
// source asks for them.
void readTerrain(ProjectFile& p, JsonObjectReader& t) {
  TerrainSpec& terrain = p.terrain;
  terrain.spot = {t.path(), t.line()};
  // Adding the three tests makes one comparison cover both errors: a block with "grid" and
  // "points" sums to 2, an empty one to 0.
  const int kinds = int(t.has("grid")) + int(t.has("points")) + int(t.has("landxml"));
  if (kinds != 1)
    t.failWhole("give exactly one of \"grid\" (with \"height\"), \"points\" (with \"faces\") or \"landxml\"");
  if (t.has("grid")) {
    readGridTerrain(terrain, t);
  } else if (t.has("points")) {
    readMeshTerrain(terrain, t);
  } else {
    terrain.kind = TerrainSpec::Kind::LandXml;
    terrain.landXml = readLandXmlPart(t, p.file, "surface");
  }
  t.finish();
}

// The one table of band names. It serves the lookup and, through bandKindNames, the list of
// permitted names, so a kind added here is accepted and translated everywhere at once. The static
// map is built on the first call, and callers share it by reference.
const std::map<std::string, int>& bandKinds() {
  static const std::map<std::string, int> kinds = {
      {"carriageway", pavix::kCarriageway}, {"marginalStrip", pavix::kMarginalStrip},
      {"hardShoulder", pavix::kHardShoulder}, {"kerb", pavix::kKerb}, {"softShoulder", pavix::kSoftShoulder},
      {"median", pavix::kMedian}, {"footway", pavix::kFootway}, {"verge", pavix::kVerge}};
  return kinds;
}

std::set<std::string> bandKindNames() {
  std::set<std::string> names;
  for (const auto& [name, kind] : bandKinds()) names.insert(name);
  return names;
}

// at() throws for a name that is not in the table; the permitted names are taken from the same
// table, so the two cannot drift apart.
int bandKind(JsonObjectReader& b) { return bandKinds().at(b.choice("kind", "", bandKindNames())); }

using SlopeForm = pavix::standin::SlopeDesign::SlopeForm;
using Ditch = pavix::standin::SlopeDesign::Ditch;

// Slope parts by height: each a ratio and, but for the last one, which runs to the ground, a height.
std::vector<pavix::standin::SlopeDesign::SlopeStage> readSlopeStages(const JsonArrayReader& list) {
  // An empty list is refused since some part has to reach the ground. A list of one part is fine:
  // that part is then the last and takes no height.
  list.requireAtLeast(1, "slope parts");
  std::vector<pavix::standin::SlopeDesign::SlopeStage> stages;
  for (int i = 0; i < list.size(); ++i) {
    JsonObjectReader part = list.object(i);
    pavix::standin::SlopeDesign::SlopeStage stage;
    stage.ratio = part.requiredNumber("ratio", NumberRange::nonNegative());
    // With parts of ratio 1.5 and height 8, then ratio 1.75, the first holds up to 8 and the
    // second from there on. A missing height is an error in the first part and a given one is an
    // error in the second.
    if (i + 1 < list.size())
      stage.height = part.requiredNumber("height", NumberRange::positive());
    else if (part.has("height"))
      part.fail("height", "the last slope part runs on to the ground and takes no height");
    part.finish();
    stages.push_back(stage);
  }
  return stages;
}

// A fill or cut form: slope parts by height ("slopes"), or one ratio with berms at an interval.
SlopeForm readSlopeForm(JsonObjectReader& f, SlopeForm form) {
  // `form` arrives as a copy holding the starting values, and the two ways of describing a slope
  // exclude each other. Whichever is used, the traces of the other are wiped from the copy,
  // because the starting values may contain them.
  if (f.has("slopes")) {
    for (const char* key : {"ratio", "bermInterval"})
      if (f.has(key)) f.fail(key, "not with \"slopes\": each slope part has its own ratio and height");
    form.stages = readSlopeStages(f.array("slopes"));
    form.bermInterval = 0.0;
  } else {
    // Inherited parts have to go when a single ratio is used, or the result would carry both
    // descriptions. The berm width is read after the branches, as it may accompany either of them.
    form.stages.clear();
    form.ratio = f.number("ratio", form.ratio, NumberRange::nonNegative());
    form.bermInterval = f.number("bermInterval", form.bermInterval, NumberRange::nonNegative());
  }
  form.bermWidth = f.number("bermWidth", form.bermWidth, NumberRange::nonNegative());
  return form;
}

// Changes just what the block gives and keeps the other defaults of the description. readRoad
// copies the fill and cut forms to both sides afterwards, so it must call this before it reads any
// side.
void readSlopes(JsonObjectReader& s, SlopeSpec& slopes) {
  slopes.present = true;
  builders::SlopeDescription& d = slopes.description;
  s.optionalObject("fill", [&](JsonObjectReader& f) { d.fill = readSlopeForm(f, d.fill); });
  s.optionalObject("cut", [&](JsonObjectReader& c) { d.cut = readSlopeForm(c, d.cut); });
  d.fallbackHeight = s.number("fallbackHeight", d.fallbackHeight, NumberRange::nonNegative());
  d.reach = s.number("reach", d.reach, NumberRange::positive());
}

// The displayed stations of the ditch bottom grades of both sides, by grade point, their fields
// not yet set: the sides that hold the grades set them (stationsInto). A segment whose side keeps
// the road's ditch keeps the road's stations too, for its own copy of the grade.
using GradeStations = std::vector<std::pair<std::size_t, StationField>>;
struct DitchStations {
  GradeStations left;
  GradeStations right;
};

// Points of ascending stakes. Stakes given as stations are compared by the slope builder once they
// are own stakes.
std::vector<Ditch::GradePoint> readDitchGrade(const JsonArrayReader& list, GradeStations& stations) {
  list.requireAtLeast(2, "grade points");
  std::vector<Ditch::GradePoint> grade;
  bool previousWasStation = false;
  for (int i = 0; i < list.size(); ++i) {
    JsonObjectReader g = list.object(i);
    Ditch::GradePoint point;
    const bool station = g.isText("stake");
    std::optional<StationField> displayed;
    point.stake = stakeOrStation(g, "stake", displayed);
    // The index i is also the position in `grade`, since each pass of the loop pushes one point.
    // Later setters depend on that match to find the stake they replace.
    if (displayed) stations.emplace_back(static_cast<std::size_t>(i), std::move(*displayed));
    point.elevation = g.requiredNumber("elevation");
    // The same pairwise rule as for the profile: a text on either side of a pair puts the
    // comparison off.
    const bool comparable = !station && !previousWasStation;
    previousWasStation = station;
    if (i > 0 && comparable && !(point.stake > grade.back().stake))
      list.fail(i, "stake " + numberText(point.stake) + " must be greater than the previous point's " +
                       numberText(grade.back().stake));
    g.finish();
    grade.push_back(point);
  }
  return grade;
}

// A ditch block; `stations` becomes its grade's.
Ditch readDitch(JsonObjectReader& d, GradeStations& stations) {
  // Starts from a fresh Ditch, so a field left out takes the built-in default and not the value of
  // a ditch the side held before.
  Ditch ditch;
  const std::string where = d.choice("where", "cut", {"cut", "fill", "always"});
  ditch.where = where == "cut" ? Ditch::kInCut : where == "fill" ? Ditch::kInFill : Ditch::kAlways;
  ditch.foreslope = d.number("foreslope", ditch.foreslope, NumberRange::nonNegative());
  ditch.bottomWidth = d.number("bottomWidth", ditch.bottomWidth, NumberRange::nonNegative());
  ditch.depth = d.number("depth", ditch.depth, NumberRange::positive());
  // Stations inherited from the road's ditch belong to a bottom grade that this ditch replaces.
  // Were they kept while the new ditch has no "bottom", their setters would index into an empty
  // grade.
  stations.clear();
  if (d.has("bottom")) ditch.bottom = readDitchGrade(d.array("bottom"), stations);
  ditch.backslope = d.number("backslope", ditch.backslope, NumberRange::nonNegative());
  return ditch;
}

// One side's block; each of its parts that is given replaces the one `side` holds, a ditch with
// its grade's `stations`.
Roadside readSide(JsonObjectReader& o, Roadside side, GradeStations& stations) {
  // A given fill or cut block is completed from these built-in defaults, not from `side`. If the
  // road has a fill ratio of 2 and a segment's fill block gives just a berm width, the ratio comes
  // from the defaults and not from the 2.
  const Roadside defaults;
  o.optionalObject("fill", [&](JsonObjectReader& f) { side.fill = readSlopeForm(f, defaults.fill); });
  o.optionalObject("cut", [&](JsonObjectReader& c) { side.cut = readSlopeForm(c, defaults.cut); });
  // The call has to stand left of the ||. The other way round, a side that already has a ditch
  // would skip the call, and its new ditch block would never be read.
  side.hasDitch =
      o.optionalObject("ditch", [&](JsonObjectReader& d) { side.ditch = readDitch(d, stations); }) || side.hasDitch;
  if (o.has("limit")) {
    side.hasLimit = true;
    side.limit = o.requiredNumber("limit", NumberRange::positive());
  }
  return side;
}

// Takes the starting sides by value and returns the changed copy, so the caller's own sides stay
// as they are; `stations`, by contrast, is updated in place. A side without a block comes back
// unchanged with its stations.
Sides readSides(JsonObjectReader& o, Sides sides, DitchStations& stations) {
  o.optionalObject("left", [&](JsonObjectReader& l) { sides.left = readSide(l, sides.left, stations.left); });
  o.optionalObject("right", [&](JsonObjectReader& r) { sides.right = readSide(r, sides.right, stations.right); });
  return sides;
}

// Notes the ditch grades' stations for the sides that `sides` finds in the project, where they
// become own stakes once the alignment is made.
void stationsInto(ProjectFile& p, const DitchStations& stations, const std::function<Sides&(ProjectFile&)>& sides) {
  // Works on copies of the stations, because the road's list is used again for segments that have
  // sides of their own. A road ditch with one station and two such segments that keep it yields
  // three entries, each aimed at its own copy of the grade.
  const auto note = [&](const GradeStations& list, Roadside Sides::*side) {
    for (const auto& [point, station] : list) {
      StationField noted = station;
      // The setter outlives this call, so it holds `sides`, the member pointer and the index by
      // value. Capturing by reference would leave it with dangling references once the function
      // returns.
      noted.field = [sides, side, at = point](ProjectFile& f) -> double& {
        return (sides(f).*side).ditch.bottom[at].stake;
      };
      p.stations.push_back(std::move(noted));
    }
  };
  note(stations.left, &Sides::left);
  note(stations.right, &Sides::right);
}

PavementSpec readPavement(JsonObjectReader& p) {
  PavementSpec block;
  const JsonArrayReader layers = p.array("layers");
  layers.requireAtLeast(1, "layers");
  // The limit is that of the pavement model, not of the file format, so it is taken from the
  // model's constant instead of being repeated here.
  if (layers.size() > pavix::standin::kMaxPavementLayers)
    layers.failWhole("has " + std::to_string(layers.size()) + " layers; at most " +
                     std::to_string(pavix::standin::kMaxPavementLayers) + " are allowed");
  for (int i = 0; i < layers.size(); ++i) {
    JsonObjectReader l = layers.object(i);
    const std::string name = l.requiredText("name");
    if (name.empty()) l.fail("name", "must not be empty");
    // The names head the quantity columns beside fill, cut, cut steps and topsoil.
    for (const char* taken : {"fill", "cut", "cutStep", "cutStepArea", "topsoil"})
      if (name == taken) l.fail("name", "\"" + name + "\" names another quantity");
    // Checked before the name is added, so a layer is compared with those above it and not with
    // itself.
    for (const std::string& before : block.layerNames)
      if (name == before) l.fail("name", "\"" + name + "\" names an earlier layer too");
    // Name and thickness go into two separate lists that belong together by index; both must be
    // pushed in the same pass.
    block.layerNames.push_back(name);
    block.pavement.layers.push_back(l.requiredNumber("thickness", NumberRange::positive()));
    l.finish();
  }
  // Without "bands" the pavement lies under these three kinds. A given list replaces them entirely
  // instead of adding to them: "bands" with just "kerb" leaves the carriageway out.
  block.pavement.bandKinds = {pavix::kCarriageway, pavix::kMarginalStrip, pavix::kHardShoulder};
  if (p.has("bands")) {
    const JsonArrayReader bands = p.array("bands");
    bands.requireAtLeast(1, "band kinds");
    block.pavement.bandKinds.clear();
    for (int i = 0; i < bands.size(); ++i)
      block.pavement.bandKinds.push_back(bandKinds().at(bands.choice(i, bandKindNames())));
  }
  block.pavement.edgeRatio = p.number("edgeRatio", 0.0, NumberRange::nonNegative());
  return block;
}

// Completes a lane layout from its defaults, so a file names just the widths and slopes that
// differ. Widths may be 0, which lets a file drop a strip without another scheme; slopes may have
// either sign.
builders::LaneLayout readLayout(JsonObjectReader& l) {
  builders::LaneLayout layout;
  const NumberRange width = NumberRange::nonNegative();
  const NumberRange slope = NumberRange::between(-100.0, 100.0);
  layout.laneWidth = l.number("laneWidth", layout.laneWidth, width);
  layout.hardShoulderWidth = l.number("hardShoulderWidth", layout.hardShoulderWidth, width);
  layout.softShoulderWidth = l.number("softShoulderWidth", layout.softShoulderWidth, width);
  layout.medianWidth = l.number("medianWidth", layout.medianWidth, width);
  layout.laneSlope = l.number("laneSlope", layout.laneSlope, slope);
  layout.hardShoulderSlope = l.number("hardShoulderSlope", layout.hardShoulderSlope, slope);
  layout.softShoulderSlope = l.number("softShoulderSlope", layout.softShoulderSlope, slope);
  layout.medianSlope = l.number("medianSlope", layout.medianSlope, slope);
  l.finish();
  return layout;
}

// Builds a cross section from listed bands and fixes where the road axis meets it: first the band
// by its index from 0, then the position within that band. The order of the list is the order of
// the bands, so the index refers to the file as written.
std::shared_ptr<pavix::CRDBandScheme> readBands(JsonObjectReader& s) {
  const JsonArrayReader list = s.array("bands");
  list.requireAtLeast(1, "bands");
  std::vector<pavix::CRDBandDef> bands;
  for (int i = 0; i < list.size(); ++i) {
    JsonObjectReader b = list.object(i);
    const int kind = bandKind(b);
    const double width = b.requiredNumber("width", NumberRange::nonNegative());
    const double slope = b.number("crossSlope", -2.0, NumberRange::between(-100.0, 100.0));
    b.finish();
    bands.emplace_back(kind, width, slope);
  }
  const int axisBand = s.integer("axisBand", 0, 0, list.size() - 1);
  const std::string where = s.choice("axisPosition", "inside", {"leftEdge", "inside", "rightEdge"});
  const pavix::RoadCenterPos::PosType pos = where == "leftEdge"    ? pavix::RoadCenterPos::kLeftEdge
                                            : where == "rightEdge" ? pavix::RoadCenterPos::kRightEdge
                                                                   : pavix::RoadCenterPos::kInside;
  const double axisBandWidth = bands[static_cast<std::size_t>(axisBand)].GetWidth();
  // Both the default and the range depend on the axis band. For a band 3.5 wide, "inside" defaults
  // to its middle, 1.75, and the edge positions to 0, while a given offset may run from 0 to 3.5.
  const double offset = s.number("axisOffset", pos == pavix::RoadCenterPos::kInside ? 0.5 * axisBandWidth : 0.0,
                                 NumberRange::between(0.0, axisBandWidth));
  return std::make_shared<pavix::CRDBandScheme>(bands, axisBand, pos, offset);
}

SegmentSpec readSegment(ProjectFile& p, JsonObjectReader& s, const JsonArrayReader& list, int index,
                        const Sides& roadSides, const DitchStations& roadStations) {
  SegmentSpec segment;
  const auto at = static_cast<std::size_t>(index);
  s.optionalObject("sides", [&](JsonObjectReader& o) {
    // A fresh copy of the road's stations goes along with the road's sides. readSides clears or
    // refills the list of a side whose ditch is replaced, and that must not reach the road or the
    // next segment.
    DitchStations stations = roadStations;
    segment.sides = readSides(o, roadSides, stations);
    // This setter dereferences the optional sides, which have just been set in this branch. The
    // segment joins the road after this function returns, so the setter can be used only then, and
    // the segment must land at position `at`.
    stationsInto(p, stations, [at](ProjectFile& f) -> Sides& { return *f.road.segments[at].sides; });
  });
  segment.from = stakeField(p, s, "from", [at](ProjectFile& f) -> double& { return f.road.segments[at].from; });
  // "end" is singled out before stakeField sees it, because it is not a stake and would fail
  // there. In that case segment.to keeps its default and toEnd is what counts.
  segment.toEnd = s.isText("to") && s.text("to", "") == "end";
  if (!segment.toEnd)
    segment.to = stakeField(p, s, "to", [at](ProjectFile& f) -> double& { return f.road.segments[at].to; });
  // Stations are compared by the road builder once they are own stakes.
  const bool comparable = !segment.toEnd && !s.isText("from") && !s.isText("to");
  // A segment needs some length: from 100 to 100 is refused as well as from 100 to 90.
  if (comparable && !(segment.to > segment.from)) list.fail(index, "\"to\" must be greater than \"from\"");
  const std::string scheme = s.choice("scheme", "twoLane", {"twoLane", "fourLane", "bands"});
  if (scheme == "bands") {
    segment.scheme = readBands(s);
  } else {
    builders::LaneLayout layout;
    s.optionalObject("layout", [&](JsonObjectReader& l) { layout = readLayout(l); });
    segment.scheme = scheme == "twoLane" ? builders::makeTwoLaneScheme(layout) : builders::makeFourLaneScheme(layout);
  }
  s.finish();
  return segment;
}

// Reads one superelevation list into a vector that the caller adds to the road. `list` is the
// position it will have there; the stake setters use it with the section's own index, since a
// station may sit in any of several lists.
std::vector<builders::SuperelevationPoint> readSuperelevation(ProjectFile& p, JsonObjectReader& o, std::size_t list) {
  std::vector<builders::SuperelevationPoint> points;
  const JsonArrayReader sections = o.array("sections");
  for (int i = 0; i < sections.size(); ++i) {
    JsonObjectReader s = sections.object(i);
    builders::SuperelevationPoint point;
    const auto at = static_cast<std::size_t>(i);
    point.stake = stakeField(p, s, "stake",
                             [list, at](ProjectFile& f) -> double& { return f.road.superelevations[list][at].stake; });
    point.text = QString::fromStdString(s.text("text", "")).toStdWString();
    const JsonArrayReader values = s.array("values");
    for (int v = 0; v < values.size(); ++v) {
      JsonObjectReader value = values.object(v);
      pavix::SuperElevationBandValue bv;
      bv.nBandIndex = value.integer("band", -1, 0, 1000);
      // A band index has no sensible default, so its absence is tested separately; the -1 above
      // lies outside the permitted range and never stands for a real band.
      if (!value.has("band")) values.fail(v, "the field \"band\" is missing");
      bv.dValue = value.requiredNumber("value", NumberRange::between(-100.0, 100.0));
      value.finish();
      point.values.push_back(bv);
    }
    s.finish();
    points.push_back(point);
  }
  o.finish();
  return points;
}

builders::CurveWidening readWidening(ProjectFile& p, JsonObjectReader& w, const JsonArrayReader& list, int index) {
  builders::CurveWidening c;
  const auto at = static_cast<std::size_t>(index);
  // The four stakes differ just in their key and their member, so one helper serves them. The
  // setter inside takes the index and the member pointer by value, as it runs long after this
  // function has ended.
  const auto stake = [&](const char* key, double builders::CurveWidening::*member) {
    return stakeField(p, w, key, [at, member](ProjectFile& f) -> double& { return f.road.widenings[at].*member; });
  };
  c.widenStart = stake("widenStart", &builders::CurveWidening::widenStart);
  c.fullStart = stake("fullStart", &builders::CurveWidening::fullStart);
  c.fullEnd = stake("fullEnd", &builders::CurveWidening::fullEnd);
  c.widenEnd = stake("widenEnd", &builders::CurveWidening::widenEnd);
  c.fullWiden = w.requiredNumber("fullWiden", NumberRange::positive());
  // Stations differ as their own stakes do (but across a station equation), so four stations are
  // checked as they stand; a mix of stations and numbers only once they are own stakes, for their
  // order, by the widening builder.
  const int stations = w.isText("widenStart") + w.isText("fullStart") + w.isText("fullEnd") + w.isText("widenEnd");
  if (stations == 0 || stations == 4) {
    // Equality is allowed at the outer pairs and not in the middle: 100, 100, 180, 200 describes a
    // widening that is at full width at once, holds it over 80 and fades out over 20.
    if (!(c.widenStart <= c.fullStart && c.fullStart < c.fullEnd && c.fullEnd <= c.widenEnd))
      list.fail(index, "the stakes must run widenStart <= fullStart < fullEnd <= widenEnd");
    // The widening table measures a transition of length a with sqrt(a^2 - W^2), which has no value
    // for a transition shorter than the widening itself (none at all, a = 0, is fine).
    const auto tooShort = [&c](double a) { return a > 0.0 && a < c.fullWiden; };
    if (tooShort(c.fullStart - c.widenStart) || tooShort(c.widenEnd - c.fullEnd))
      list.fail(index, "a transition must be 0 or at least as long as fullWiden");
  }
  w.finish();
  return c;
}

// Reads the road from the general to the particular: slopes, then sides, then segments, each
// starting from what came before. The remaining blocks stand by themselves, and their stake
// setters address the road's lists by position, so items must stay in the order in which they were
// pushed.
void readRoad(ProjectFile& p, JsonObjectReader& r) {
  RoadSpec& road = p.road;
  road.present = true;
  road.spot = {r.path(), r.line()};
  // The road's sides first: a segment's own sides start from them.
  r.optionalObject("slopes", [&](JsonObjectReader& s) { readSlopes(s, road.slopes); });
  // Both sides start from the common forms, so a road without "sides" still has filled sides, and
  // a side block needs to name just what differs. These copies must be made before readSides
  // below, or they would overwrite it.
  road.sides.left.fill = road.sides.right.fill = road.slopes.description.fill;
  road.sides.left.cut = road.sides.right.cut = road.slopes.description.cut;
  DitchStations stations;
  road.hasSides =
      r.optionalObject("sides", [&](JsonObjectReader& o) { road.sides = readSides(o, road.sides, stations); });
  // Called even without a "sides" block; the lists are empty then and nothing is noted.
  stationsInto(p, stations, [](ProjectFile& f) -> Sides& { return f.road.sides; });
  const JsonArrayReader segments = r.array("segments");
  segments.requireAtLeast(1, "segments");
  for (int i = 0; i < segments.size(); ++i) {
    JsonObjectReader s = segments.object(i);
    road.segments.push_back(readSegment(p, s, segments, i, road.sides, stations));
  }
  r.optionalObject("pavement", [&](JsonObjectReader& block) { road.pavement = readPavement(block); });
  r.optionalObject("topsoil", [&](JsonObjectReader& t) {
    road.topsoilDepth = t.requiredNumber("depth", NumberRange::nonNegative());
  });
  if (r.has("superelevation")) {
    const JsonArrayReader list = r.array("superelevation");
    for (int i = 0; i < list.size(); ++i) {
      JsonObjectReader o = list.object(i);
      // The size before the push is the index this list is about to get: 0 for the first, 1 for
      // the second.
      road.superelevations.push_back(readSuperelevation(p, o, road.superelevations.size()));
    }
  }
  if (r.has("widenings")) {
    const JsonArrayReader list = r.array("widenings");
    for (int i = 0; i < list.size(); ++i) {
      JsonObjectReader w = list.object(i);
      road.widenings.push_back(readWidening(p, w, list, i));
    }
  }
  r.finish();
}

// Stake `key` of `o`: a number in the own measure, or a station text ("K0+700", "25+00") noted in
// p.stations for `field`, which is turned into its own stake once the alignment is made.
double stakeField(ProjectFile& p, JsonObjectReader& o, const char* key, std::function<double&(ProjectFile&)> field) {
  // Joins the reading with the bookkeeping: stakeOrStation knows the text and its place in the
  // file, this function adds the setter. For a station the number returned is provisional, and the
  // setter lets it be overwritten later; a plain number is final and leaves no note.
  std::optional<StationField> station;
  const double stake = stakeOrStation(o, key, station);
  if (station) {
    station->field = std::move(field);
    p.stations.push_back(std::move(*station));
  }
  return stake;
}

// Stake `key` of `o` as stakeField reads it; a displayed station is also given in `station`, with
// where it stands and no field yet.
double stakeOrStation(JsonObjectReader& o, const char* key, std::optional<StationField>& station) {
  // A number never reaches the station parser. The code after the parse dereferences `typed`, so
  // it depends on fail() not returning.
  if (!o.isText(key)) return o.requiredNumber(key);
  const auto typed = parseTypedStake(o.text(key, ""));
  if (!typed) o.fail(key, "expected a stake (120.5) or a station (\"K0+120.500\", \"1+20.50\")");
  // The empty braces are the missing setter. Calling an empty std::function throws, so a caller
  // that keeps the station must fill in the field first, as stakeField and stationsInto do.
  if (typed->displayed) station = StationField{{}, *typed, {o.pathOf(key), o.lineOf(key)}};
  return typed->value;
}

// Works directly on p.cutSteps, whose values serve as defaults and must be in place before the
// call. Giving the block is enough to switch the steps on, since "enabled" defaults to true.
void readCutSteps(ProjectFile& p, JsonObjectReader& c) {
  pavix::SCutStepInfo& info = p.cutSteps;
  info.enabled = c.flag("enabled", true);
  info.minSlope = c.number("minSlope", info.minSlope, NumberRange::nonNegative());
  info.maxSlope = c.number("maxSlope", info.maxSlope, NumberRange::nonNegative());
  // The limits are compared after defaults are applied, so a "minSlope" given alone can fail here
  // when it exceeds the default maximum. Equal limits pass.
  if (info.maxSlope < info.minSlope) c.fail("maxSlope", "must not be below minSlope");
  info.byWidth = c.flag("byWidth", true);
  info.stepWidth = c.number("stepWidth", info.stepWidth, NumberRange::positive());
  info.stepHeight = c.number("stepHeight", info.stepHeight, NumberRange::positive());
  // Tested for presence because stakeField requires its field; without the test a file that leaves
  // the range open would be refused.
  if (c.has("startStake"))
    info.startStake = stakeField(p, c, "startStake", [](ProjectFile& f) -> double& { return f.cutSteps.startStake; });
  if (c.has("endStake"))
    info.endStake = stakeField(p, c, "endStake", [](ProjectFile& f) -> double& { return f.cutSteps.endStake; });
}

// A stake of the section plan's list given as a station text, as stakeField does for a member.
double listedStation(ProjectFile& p, const JsonArrayReader& stakes, int i) {
  // An entry of a list has an index and no key, so stakeOrStation cannot be used here. The same
  // texts are accepted, and the entry's place in the file is noted together with its setter.
  const auto typed = parseTypedStake(stakes.text(i));
  if (!typed) stakes.fail(i, "expected a stake (120.5) or a station (\"K0+120.500\", \"1+20.50\")");
  // The setter relies on entry i of the file becoming entry i of sections.stakes. That holds
  // because the caller pushes one value per entry, stations included, into a list that starts
  // empty.
  const auto index = static_cast<std::size_t>(i);
  if (typed->displayed)
    p.stations.push_back({[index](ProjectFile& f) -> double& { return f.sections.stakes[index]; },
                          *typed,
                          {stakes.pathOf(i), stakes.lineOf(i)}});
  return typed->value;
}

// Collects the ways to ask for sections, an interval, listed stakes and key points, side by side;
// none excludes another. The optional range stays unset unless the file gives it.
void readSectionPlan(ProjectFile& p, JsonObjectReader& s) {
  SectionPlan& plan = p.sections;
  plan.spot = {s.path(), s.line()};
  plan.every = s.number("every", plan.every, NumberRange::positive());
  if (s.has("stakes")) {
    const JsonArrayReader stakes = s.array("stakes");
    stakes.requireAtMost(kMaxStakes, "stakes", "run");
    for (int i = 0; i < stakes.size(); ++i)
      plan.stakes.push_back(stakes.isText(i) ? listedStation(p, stakes, i) : stakes.number(i));
  }
  // The setters dereference the optional, which works because a station is noted just when the
  // field is present, and the same statement then gives the optional a value.
  if (s.has("from")) plan.from = stakeField(p, s, "from", [](ProjectFile& f) -> double& { return *f.sections.from; });
  if (s.has("to")) plan.to = stakeField(p, s, "to", [](ProjectFile& f) -> double& { return *f.sections.to; });
  // Stations are compared once they are own stakes, when the alignment is made.
  const bool ownMeasure = s.has("from") && s.has("to") && !s.isText("from") && !s.isText("to");
  // Unlike a road segment, the range may shrink to one stake: from 120 to 120 passes, from 120 to
  // 110 does not.
  if (ownMeasure && *plan.to < *plan.from) s.fail("to", "must not be below \"from\"");
  plan.extension = s.number("extension", plan.extension, NumberRange::between(0.0, builders::kMaxTerrainExtent));
  plan.keyPoints = s.flag("keyPoints", false);
}

}  // namespace

// Turns the text into a ProjectFile block by block. Each reader fills its own part of `p` and adds
// displayed stations to p.stations, with setters that find their stake by index in the project
// they are given. They are not applied here: the result leaves with provisional values in those
// stakes, and comparisons involving them are still to be made by later steps.
ProjectFile readProjectText(const std::string& file, std::string text) {
  const auto source = JsonSource::fromText(file, std::move(text));
  JsonObjectReader root(source, source->root(), "");
  ProjectFile p;
  // Set before the blocks are read, because LandXML paths are resolved against it.
  p.file = file;
  // Filled even when the file has no "cutSteps" block, and ahead of readCutSteps, which takes its
  // defaults from here.
  p.cutSteps = defaultCutSteps();
  // completeBaseName cuts at the last dot, so "bypass.v2.json" without a name is called
  // "bypass.v2".
  p.name = root.text("name", QFileInfo(QString::fromStdString(file)).completeBaseName().toStdString());
  root.optionalObject("settings", [&](JsonObjectReader& s) {
    readSettings(s, p.settings);
    // "earthwork" is written inside "settings" but stored beside the settings in the project.
    s.optionalObject("earthwork", [&](JsonObjectReader& e) { readEarthwork(e, p.earthwork); });
  });
  // The one block that is required: it is fetched with object() while the others are optional, as
  // stations elsewhere in the file have no meaning without an alignment.
  JsonObjectReader alignment = root.object("alignment");
  readAlignment(p, alignment);
  root.optionalObject("profile", [&](JsonObjectReader& pr) { readProfile(p, pr); });
  root.optionalObject("terrain", [&](JsonObjectReader& t) { readTerrain(p, t); });
  root.optionalObject("road", [&](JsonObjectReader& r) { readRoad(p, r); });
  root.optionalObject("cutSteps", [&](JsonObjectReader& c) { readCutSteps(p, c); });
  root.optionalObject("sections", [&](JsonObjectReader& s) { readSectionPlan(p, s); });
  root.finish();
  return p;
}

ProjectFile readProjectFile(const std::string& file) { return readProjectText(file, readInputText(file)); }

}  // namespace quillet::cli
