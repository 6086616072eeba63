// Tests of the LandXML import into stand-in host objects: every sample file, curve units and JDs,
// stakes, design profiles, the terrain and cross sections.
#include "builders/BuilderErrors.h"
#include "builders/LandXmlParser.h"
#include "builders/LandXmlProject.h"

#include "ClothoidSeries.h"
#include "support/TestData.h"

#include "Profile/CDesignProfile.h"
#include "Profile/DesignElevation.h"
#include "Terrain/StandinTin.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace quillet::builders;
using landxml::Document;
using landxml::GeomElement;
using landxml::PlanPoint;

constexpr double kPi = 3.14159265358979323846;
constexpr double kMillimetre = 0.001;

QString sample(const char* relative) { return QString::fromStdString(quillet::test::testDataPath(std::string("landxml/") + relative)); }

Document parseSample(const char* relative) { return landxml::parseLandXmlFile(sample(relative)); }

// The sample files whose first alignment has plan elements and a design profile.
const char* const kAlignmentSamples[] = {
    "bsi-ifc-infra-unit-test/UT-Alignment-Aplitop-1.xml", "bsi-ifc-infra-unit-test/SectionedSurface-Aplitop-1.XML",
    "inframodel-m3-road/M3_RS-CL.tg.xml", "inframodel-m3-road/Y10_RS-CL.tg.xml", "inframodel-m3-road/Y11_RS-CL.tg.xml"};

LandXmlProject projectOfText(const std::string& body) {
  QByteArray bytes = QByteArray::fromStdString("<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n" +
                                               body + "\n</LandXML>\n");
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return projectOf(landxml::parseLandXml(buffer, QStringLiteral("test.xml")));
}

std::string errorOf(const std::string& body) {
  try {
    projectOfText(body);
  } catch (const BuildError& error) {
    return error.what();
  }
  return "no error";
}

std::vector<CCurveData> curveUnits(const CRDAxis& axis) {
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  axis.GetCurveDatas(units);
  std::vector<CCurveData> curves;
  for (int i = 0; i < static_cast<int>(units.size()); ++i) {
    if (units[i].nKind == 1) curves.push_back(units[i]);
  }
  return curves;
}

TEST(LandXmlProject, ReadsEverySampleFile) {
  struct Case {
    const char* path;
    int alignments;
    int elements;       // counts from the data folder's SOURCES.md, or read off the file
    int curves;         // curve units: one per arc with its transitions
    int designPoints;
    int groundPoints;
    int crossSections;
    int surfaces;
    int points;
    int faces;
    double minElevation;
    double maxElevation;
  };
  const Case cases[] = {
      {"bsi-ifc-infra-unit-test/UT-Alignment-Aplitop-1.xml", 1, 15, 4, 4, 0, 0, 0, 0, 0, 0, 0},
      // Its ProfSurf holds 27 pairs (10 + 10 + 7 on its three lines; SOURCES.md says 26).
      {"bsi-ifc-infra-unit-test/SectionedSurface-Aplitop-1.XML", 1, 3, 1, 3, 27, 7, 0, 0, 0, 0, 0},
      {"bsi-ifc-infra-unit-test/DrainageSystem-1-2.xml", 0, 0, 0, 0, 0, 0, 1, 2309, 4068, 124.28, 127.653212},
      {"inframodel-m3-road/M3_RS-CL.tg.xml", 1, 15, 7, 13, 0, 0, 0, 0, 0, 0, 0},
      {"inframodel-m3-road/Y10_RS-CL.tg.xml", 1, 3, 1, 4, 0, 0, 0, 0, 0, 0, 0},
      {"inframodel-m3-road/Y11_RS-CL.tg.xml", 1, 5, 2, 5, 0, 0, 0, 0, 0, 0, 0},
      {"inframodel-m3-road/M3_Terrain.mm.xml", 0, 0, 0, 0, 0, 0, 1, 19872, 36067, 14.82, 22.81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const LandXmlProject project = readLandXml(sample(c.path));
    ASSERT_EQ(project.files.size(), 1u);
    ASSERT_EQ(static_cast<int>(project.alignments.size()), c.alignments);
    ASSERT_EQ(static_cast<int>(project.surfaces.size()), c.surfaces);
    for (const LandXmlAlignment& a : project.alignments) {
      ASSERT_TRUE(a.axis);
      EXPECT_EQ(static_cast<int>(a.planElements.size()), c.elements);
      EXPECT_EQ(static_cast<int>(curveUnits(*a.axis).size()), c.curves);
      EXPECT_EQ(static_cast<int>(a.designProfile.size()), c.designPoints);
      const int ground = a.groundProfiles.empty() ? 0 : static_cast<int>(a.groundProfiles[0].points.size());
      EXPECT_EQ(ground, c.groundPoints);
      EXPECT_EQ(static_cast<int>(a.crossSections.size()), c.crossSections);
    }
    for (const LandXmlSurface& s : project.surfaces) {
      ASSERT_TRUE(s.tin);
      EXPECT_EQ(s.pointCount, c.points);
      EXPECT_EQ(s.faceCount, c.faces);
      EXPECT_EQ(pavix::standin::faceCount(*s.tin), c.faces);
      EXPECT_EQ(s.droppedFaces, 0);
      EXPECT_NEAR(s.minElevation, c.minElevation, 0.005);  // SOURCES.md gives them to 1 cm
      EXPECT_NEAR(s.maxElevation, c.maxElevation, 0.005);
    }
  }
}

// Elements are told apart by their order, not by their lines: the same file with every line end
// removed gives the same alignment.
TEST(LandXmlProject, ReadsAFileWrittenOnOneLine) {
  QFile file(sample("inframodel-m3-road/M3_RS-CL.tg.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  bytes.replace("\r", " ").replace("\n", " ");
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const LandXmlProject project = projectOf(landxml::parseLandXml(buffer, QStringLiteral("M3.xml")));
  ASSERT_EQ(project.alignments.size(), 1u);
  EXPECT_EQ(project.alignments[0].planElements.size(), 15u);
  EXPECT_EQ(curveUnits(*project.alignments[0].axis).size(), 7u);
  EXPECT_NEAR(project.alignments[0].axis->AxisLength(), 1266.246238, kMillimetre);  // the file's length attribute
}

TEST(LandXmlProject, ReadsSeveralFilesIntoOneProject) {
  const LandXmlProject project = readLandXml(QStringList{sample("inframodel-m3-road/M3_RS-CL.tg.xml"), sample("inframodel-m3-road/Y10_RS-CL.tg.xml"),
                                                         sample("bsi-ifc-infra-unit-test/DrainageSystem-1-2.xml")});
  ASSERT_EQ(project.files.size(), 3u);
  EXPECT_EQ(project.files[2].units.directionUnit, QStringLiteral("radians"));
  EXPECT_EQ(project.files[0].units.directionUnit, QStringLiteral("grads"));
  ASSERT_EQ(project.alignments.size(), 2u);
  EXPECT_EQ(project.alignments[1].name, QStringLiteral("Y10_RS - CL"));
  EXPECT_EQ(project.surfaces.size(), 1u);
}

// An alignment written in US survey feet over a terrain written in metres: both come out in
// metres, so the terrain lies under the alignment.
TEST(LandXmlProject, ReadsAlignmentAndTerrainInDifferentUnits) {
  QTemporaryDir dir;
  const auto write = [&](const char* name, const std::string& body) {
    QFile file(dir.filePath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString("<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.1\">\n" + body +
                                         "\n</LandXML>\n"));
    return file.fileName();
  };
  // 100 m = 100 * 3937 / 1200 US survey feet = 328.083333... ft; 10 m = 32.8083333 ft.
  const QString road = write("road.xml",
                             "<Units><Imperial linearUnit=\"USSurveyFoot\" elevationUnit=\"USSurveyFoot\" directionUnit=\"decimal degrees\"/></Units>\n"
                             "<Alignments><Alignment name=\"R\"><CoordGeom><Line><Start>0 0</Start><End>0 328.0833333333</End></Line></CoordGeom>\n"
                             "<Profile><ProfAlign><PVI>0 32.8083333333</PVI><PVI>328.0833333333 32.8083333333</PVI></ProfAlign></Profile>"
                             "</Alignment></Alignments>");
  const QString ground = write("ground.xml",
                               "<Units><Metric linearUnit=\"meter\"/></Units>\n<Surfaces><Surface name=\"G\"><Definition surfType=\"TIN\"><Pnts>"
                               "<P id=\"1\">-50 -10 8</P><P id=\"2\">-50 110 8</P><P id=\"3\">50 -10 8</P><P id=\"4\">50 110 8</P></Pnts>"
                               "<Faces><F>1 2 3</F><F>2 4 3</F></Faces></Definition></Surface></Surfaces>");
  const LandXmlProject project = readLandXml(QStringList{road, ground});
  const LandXmlAlignment& a = project.alignments.at(0);
  EXPECT_NEAR(a.axis->AxisLength(), 100.0, 1e-6);
  EXPECT_NEAR(buildDesignProfile(a.designProfile).DesignElevArray()[0].elevation, 10.0, 1e-6);
  OdGePoint3d centre;
  OdGeVector3d direction;
  ASSERT_TRUE(a.axis->GetPointAtStake(50.0, centre, direction, false));
  EXPECT_NEAR(centre.x, 50.0, 1e-6);
  pavix::CRBSetOfPolylinesIterator cut;
  ASSERT_EQ(project.surfaces.at(0).tin->Section2({{centre.x, centre.y - 20.0}, {centre.x, centre.y + 20.0}}, cut), 1);
  ASSERT_TRUE(cut.NextPolyline());
  CRdVec3Base<double> p;
  ASSERT_TRUE(cut.NextPoint(p));
  EXPECT_NEAR(p.z, 8.0, 1e-9);
}

// The axis lays the elements out end to end from the first start point; it must pass through
// every element's Start as the file gives it and end where the file's alignment ends.
TEST(LandXmlProject, AxisFollowsTheFileCoordinates) {
  for (const char* file : kAlignmentSamples) {
    SCOPED_TRACE(file);
    const Document doc = parseSample(file);
    const LandXmlProject project = projectOf(doc);
    const CRDAxis& axis = *project.alignments.at(0).axis;
    const std::vector<GeomElement>& source = doc.alignments.at(0).elements;
    double stake = 0.0;
    for (const landxml::PlanElement& e : project.alignments[0].planElements) {
      const GeomElement* g = &source.at(e.source);
      OdGePoint3d point(-1, -1, -1);
      OdGeVector3d direction;
      ASSERT_TRUE(axis.GetPointAtStake(stake, point, direction, false));
      EXPECT_NEAR(point.x, g->start->x, kMillimetre);
      EXPECT_NEAR(point.y, g->start->y, kMillimetre);
      stake += e.length;
    }
    OdGePoint3d end(-1, -1, -1);
    OdGeVector3d direction;
    ASSERT_TRUE(axis.GetPointAtStake(axis.AxisLength(), end, direction, false));
    EXPECT_NEAR(end.x, source.back().end->x, kMillimetre);
    EXPECT_NEAR(end.y, source.back().end->y, kMillimetre);
    if (doc.alignments[0].length) {
      EXPECT_NEAR(axis.AxisLength(), *doc.alignments[0].length, kMillimetre);
    }
  }
}

// The intersection of the line through a0, a1 with the line through b0, b1 (Cramer's rule).
PlanPoint intersection(const PlanPoint& a0, const PlanPoint& a1, const PlanPoint& b0, const PlanPoint& b1) {
  const double ux = a1.x - a0.x, uy = a1.y - a0.y, vx = b1.x - b0.x, vy = b1.y - b0.y;
  const double t = ((b0.x - a0.x) * vy - (b0.y - a0.y) * vx) / (ux * vy - uy * vx);
  return PlanPoint{a0.x + t * ux, a0.y + t * uy, std::nullopt};
}

// The tangent line into element `first` and out of element `last` of a curve unit, from the
// file's points: the neighbouring Line where there is one, else the transition's own tangent
// through its PI (at a reverse curve the unit starts or ends at the transition's straight end).
std::pair<PlanPoint, PlanPoint> tangentIn(const std::vector<GeomElement>& e, int first) {
  if (e[first - 1].kind == landxml::GeomKind::Line) return {*e[first - 1].start, *e[first - 1].end};
  return {*e[first].start, *e[first].pi};
}
std::pair<PlanPoint, PlanPoint> tangentOut(const std::vector<GeomElement>& e, int last) {
  if (e[last + 1].kind == landxml::GeomKind::Line) return {*e[last + 1].start, *e[last + 1].end};
  return {*e[last].pi, *e[last].end};
}

TEST(LandXmlProject, PutsEachJdAtTheIntersectionOfItsTangents) {
  struct Case {
    const char* path;
    std::vector<std::pair<int, int>> units;  // first and last element (0-based) of each curve unit, read off the file
  };
  const Case cases[] = {
      // Arc R25 with its exit transition; then, after the reverse point, R22 with both
      // transitions, R50 and R60 with theirs.
      {"bsi-ifc-infra-unit-test/UT-Alignment-Aplitop-1.xml", {{1, 2}, {3, 5}, {7, 9}, {11, 13}}},
      {"bsi-ifc-infra-unit-test/SectionedSurface-Aplitop-1.XML", {{1, 1}}},
      {"inframodel-m3-road/M3_RS-CL.tg.xml", {{1, 1}, {3, 3}, {5, 5}, {7, 7}, {9, 9}, {11, 11}, {13, 13}}},
      {"inframodel-m3-road/Y10_RS-CL.tg.xml", {{1, 1}}},
      {"inframodel-m3-road/Y11_RS-CL.tg.xml", {{1, 1}, {3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Document doc = parseSample(c.path);
    const std::vector<GeomElement>& e = doc.alignments.at(0).elements;
    const std::vector<CCurveData> units = curveUnits(*projectOf(doc).alignments.at(0).axis);
    ASSERT_EQ(units.size(), c.units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
      SCOPED_TRACE("unit " + std::to_string(i + 1));
      const auto [first, last] = c.units[i];
      EXPECT_EQ(static_cast<int>(units[i].arrElements.size()), last - first + 1);
      const auto in = tangentIn(e, first);
      const auto out = tangentOut(e, last);
      const PlanPoint jd = intersection(in.first, in.second, out.first, out.second);
      EXPECT_NEAR(units[i].ptJD.x, jd.x, kMillimetre);
      EXPECT_NEAR(units[i].ptJD.y, jd.y, kMillimetre);
      // rot of the arc: cw is the host's turn 1.
      const GeomElement& arc = e[first].kind == landxml::GeomKind::Curve ? e[first] : e[first + 1];
      EXPECT_EQ(units[i].nTurn, arc.rot == landxml::Rotation::Clockwise ? 1 : -1);
    }
  }
}

// A piece of a test alignment: a line, an arc of curvature k0, or a transition from k0 to k1
// (signed, positive left).
struct Piece {
  char kind;  // 'L', 'A' or 'S'
  double k0;
  double k1;
  double length;
};

// The file text of an alignment of pieces from (0, 0) heading along x, its points placed with the
// series of ClothoidSeries.h.
std::string alignmentOfPieces(const std::vector<Piece>& pieces) {
  const auto number = [](double v) { return QString::number(v, 'f', 9).toStdString(); };
  const auto at = [&](const char* tag, double x, double y) { return std::string("<") + tag + ">" + number(y) + " " + number(x) + "</" + tag + ">"; };
  const auto radius = [&](double k) { return k == 0.0 ? std::string("INF") : number(1.0 / std::fabs(k)); };
  std::string xml;
  double x = 0.0, y = 0.0, heading = 0.0;
  for (const Piece& p : pieces) {
    const double k1 = p.kind == 'S' ? p.k1 : (p.kind == 'A' ? p.k0 : 0.0);
    const double k0 = p.kind == 'L' ? 0.0 : p.k0;
    const quillet::test::PlanOffset local = quillet::test::curvatureLinearOffset(k0, (k1 - k0) / p.length, p.length);
    const double c = std::cos(heading), s = std::sin(heading);
    const double ex = x + c * static_cast<double>(local.x) - s * static_cast<double>(local.y);
    const double ey = y + s * static_cast<double>(local.x) + c * static_cast<double>(local.y);
    const double endHeading = heading + 0.5 * (k0 + k1) * p.length;
    if (p.kind == 'L') {
      xml += "<Line>" + at("Start", x, y) + at("End", ex, ey) + "</Line>\n";
    } else if (p.kind == 'A') {
      xml += std::string("<Curve rot=\"") + (k0 > 0 ? "ccw" : "cw") + "\">" + at("Start", x, y) + at("Center", x - s / k0, y + c / k0) + at("End", ex, ey) +
             "</Curve>\n";
    } else {
      // The PI: where the start tangent meets the end tangent.
      const PlanPoint pi = intersection(PlanPoint{x, y, {}}, PlanPoint{x + c, y + s, {}}, PlanPoint{ex, ey, {}},
                                        PlanPoint{ex + std::cos(endHeading), ey + std::sin(endHeading), {}});
      xml += "<Spiral spiType=\"clothoid\" radiusStart=\"" + radius(k0) + "\" radiusEnd=\"" + radius(k1) + "\">" + at("Start", x, y) +
             at("PI", pi.x, pi.y) + at("End", ex, ey) + "</Spiral>\n";
    }
    x = ex;
    y = ey;
    heading = endHeading;
  }
  return "<Alignments><Alignment name=\"T\"><CoordGeom>\n" + xml + "</CoordGeom></Alignment></Alignments>";
}

TEST(LandXmlProject, GroupsArcsAndTransitionsIntoCurveUnits) {
  struct Case {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<int> elementsPerUnit;
  };
  const double k = 1.0 / 50.0;
  const Piece line{'L', 0, 0, 10};
  const Case cases[] = {
      {"transition, arc, transition", {line, {'S', 0, k, 20}, {'A', k, k, 15}, {'S', k, 0, 20}, line}, {3}},
      {"an arc alone", {line, {'A', -k, -k, 15}, line}, {1}},
      {"two transitions with no arc between", {line, {'S', 0, k, 20}, {'S', k, 0, 20}, line}, {2}},
      {"a transition between arcs of different radii",
       {line, {'S', 0, k, 20}, {'A', k, k, 10}, {'S', k, 2 * k, 15}, {'A', 2 * k, 2 * k, 10}, {'S', 2 * k, 0, 30}, line}, {5}},
      {"a reverse curve without a straight between", {line, {'S', 0, k, 20}, {'S', k, 0, 20}, {'S', 0, -k, 20}, {'S', -k, 0, 20}, line}, {2, 2}},
      {"reverse arcs meeting directly", {line, {'A', k, k, 20}, {'A', -k, -k, 20}, line}, {1, 1}},
      // Two curves of one hand whose transitions meet where the curvature is zero: two JDs.
      {"a broken-back pair without a straight between", {line, {'S', 0, k, 20}, {'S', k, 0, 20}, {'S', 0, k, 20}, {'S', k, 0, 20}, line}, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LandXmlProject project = projectOfText(alignmentOfPieces(c.pieces));
    const std::vector<CCurveData> units = curveUnits(*project.alignments.at(0).axis);
    ASSERT_EQ(units.size(), c.elementsPerUnit.size());
    for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(static_cast<int>(units[i].arrElements.size()), c.elementsPerUnit[i]);
  }
}

TEST(LandXmlProject, TwoLinesAtAnAngleMeetAtAPlainTurningPoint) {
  // (0,0) -> (100,0) -> (100 + 100 cos 10deg, 100 sin 10deg): a left turn of 10 degrees at (100, 0).
  const double c = 100.0 * std::cos(10.0 * kPi / 180.0), s = 100.0 * std::sin(10.0 * kPi / 180.0);
  const LandXmlProject project = projectOfText(
      "<Alignments><Alignment name=\"K\"><CoordGeom>\n<Line><Start>0 0</Start><End>0 100</End></Line>\n<Line><Start>0 "
      "100</Start><End>" +
      QString::number(s, 'f', 9).toStdString() + " " + QString::number(100.0 + c, 'f', 9).toStdString() +
      "</End></Line>\n</CoordGeom></Alignment></Alignments>");
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  project.alignments.at(0).axis->GetCurveDatas(units);
  ASSERT_EQ(units.size(), 2);
  EXPECT_EQ(units[1].nKind, 0);
  EXPECT_EQ(units[1].nTurn, -1);  // counter-clockwise
  EXPECT_NEAR(units[1].dAlpha, 10.0 * kPi / 180.0, 1e-9);
  EXPECT_NEAR(units[1].ptJD.x, 100.0, 1e-9);
  EXPECT_NEAR(units[1].ptJD.y, 0.0, 1e-9);
  EXPECT_NEAR(units[1].dStartDir, 10.0 * kPi / 180.0, 1e-9);
  EXPECT_NEAR(project.alignments.at(0).axis->AxisLength(), 200.0, 1e-6);
}

TEST(LandXmlProject, RejectsAlignmentsItCannotHold) {
  // East 100 m, a quarter circle of radius 100 to the left (centre (100, 100)), ending at (200, 100)
  // heading north, then a line 10 degrees to the right of north: a kink after a curve.
  const double c = 100.0 * std::cos(10.0 * kPi / 180.0), s = 100.0 * std::sin(10.0 * kPi / 180.0);
  const std::string kinked =
      "<Line><Start>0 0</Start><End>0 100</End></Line>\n"
      "<Curve rot=\"ccw\"><Start>0 100</Start><Center>100 100</Center><End>100 200</End></Curve>\n"
      "<Line><Start>100 200</Start><End>" +
      QString::number(100.0 + c, 'f', 9).toStdString() + " " + QString::number(200.0 + s, 'f', 9).toStdString() +
      "</End></Line>";
  struct Case {
    const char* name;
    std::string elements;  // from line 4
    std::string expected;
  };
  const Case cases[] = {
      {"kink after a curve", kinked,
       "test.xml:6: Line: turns -10.0000 degrees from the previous element without a curve; an alignment with a kink "
       "is not supported"},
      {"stations that jump",
       "<Line staStart=\"0\"><Start>0 0</Start><End>0 100</End></Line>\n<Line staStart=\"110\"><Start>0 "
       "100</Start><End>0 200</End></Line>",
       "test.xml:5: Line: staStart 110.0000 disagrees with the lengths of the elements before it, which put it at "
       "100.0000"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(errorOf("<Alignments><Alignment name=\"K\"><CoordGeom>\n" + k.elements + "\n</CoordGeom></Alignment></Alignments>"), k.expected);
  }
}

TEST(LandXmlProject, DisplaysTheFileStationsWithStationEquations) {
  struct Case {
    const char* name;
    const char* equation;
    double stake;      // own measure
    double displayed;  // by hand from the stations below
  };
  // The alignment starts at station 1000 and is 100 m long.
  const Case cases[] = {
      {"before the equation", "<StaEquation staInternal=\"1050\" staAhead=\"2000\"/>", 20.0, 1020.0},
      {"after the equation", "<StaEquation staInternal=\"1050\" staAhead=\"2000\"/>", 60.0, 2010.0},  // 2000 + (60 - 50)
      {"placed by staBack only", "<StaEquation staBack=\"1030\" staAhead=\"500\"/>", 40.0, 510.0},  // 500 + (40 - 30)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LandXmlProject project = projectOfText(std::string("<Alignments><Alignment name=\"S\" staStart=\"1000\"><CoordGeom>\n"
                                                             "<Line><Start>0 0</Start><End>0 100</End></Line></CoordGeom>\n") +
                                                 c.equation + "</Alignment></Alignments>");
    const CRDAxis& axis = *project.alignments.at(0).axis;
    EXPECT_EQ(project.alignments[0].startStation, 1000.0);
    CZelString prefix;
    EXPECT_NEAR(axis.AdjustStake(c.stake, prefix), c.displayed, 1e-9);
  }
}

// Station and elevation at the start, the grade point and the end of the vertical curve at vertex
// i, evaluated from the file's own numbers: a parabola of the ParaCurve's length, or the circle of
// the CircCurve's radius (its sign dropped) tangent to both grades.
std::vector<std::pair<double, double>> curvePointsOf(const std::vector<landxml::ProfileVertex>& v, std::size_t i) {
  const double g1 = (v[i].elevation - v[i - 1].elevation) / (v[i].station - v[i - 1].station);
  const double g2 = (v[i + 1].elevation - v[i].elevation) / (v[i + 1].station - v[i].station);
  const double s = v[i].station, z = v[i].elevation;
  if (v[i].kind == landxml::VerticalKind::ParaCurve) {
    const double half = *v[i].length / 2.0;
    return {{s - half, z - g1 * half}, {s, z + (g2 - g1) * *v[i].length / 8.0}, {s + half, z + g2 * half}};
  }
  const double t1 = std::atan(g1), t2 = std::atan(g2);
  // Without a radius the CircCurve's length is its arc: R = length / (change of grade angle).
  const double r = v[i].radius ? std::fabs(*v[i].radius) : *v[i].length / std::fabs(t2 - t1);
  const double tangent = r * std::tan(std::fabs(t2 - t1) / 2.0);
  const double side = g2 > g1 ? 1.0 : -1.0;  // sag: the centre lies above
  const double bx = s - tangent * std::cos(t1), bz = z - tangent * std::sin(t1);
  const double cx = bx - side * r * std::sin(t1), cz = bz + side * r * std::cos(t1);
  return {{bx, bz}, {s, cz - side * std::sqrt(r * r - (s - cx) * (s - cx))}, {s + tangent * std::cos(t2), z + tangent * std::sin(t2)}};
}

// The design profile of the document's first alignment passes, to 1 mm, through the ends and the
// middle of every vertical curve as curvePointsOf evaluates them (the stand-in's parabola of a
// circle's radius keeps within a fraction of a millimetre of the circle on these curves).
void expectProfileThroughItsCurves(const Document& doc) {
  const LandXmlProject project = projectOf(doc);
  const pavix::CDesignProfile profile = buildDesignProfile(project.alignments.at(0).designProfile);
  const std::vector<landxml::ProfileVertex>& v = doc.alignments[0].profAligns.at(0).vertices;
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    if (v[i].kind == landxml::VerticalKind::Pvi) continue;
    SCOPED_TRACE("vertex at line " + std::to_string(v[i].line));
    for (const auto& [station, elevation] : curvePointsOf(v, i)) {
      double got = -1e9;
      ASSERT_TRUE(pavix::standin::designElevationAt(profile, station - project.alignments[0].startStation, got))
          << station;
      EXPECT_NEAR(got, elevation, kMillimetre) << "at station " << station;
    }
  }
}

TEST(LandXmlProject, DesignProfilesMeetTheirVerticalCurveEnds) {
  for (const char* file : kAlignmentSamples) {
    SCOPED_TRACE(file);
    expectProfileThroughItsCurves(parseSample(file));
  }
}

TEST(LandXmlProject, ReadsVerticalCurvesOfEveryForm) {
  struct Case {
    const char* name;
    std::string vertices;
  };
  // A 300 m alignment from station 1000. A crest: up 4 % to 1150, then down 2 %.
  const Case cases[] = {
      {"signed crest radius", "<PVI>1000 10</PVI><CircCurve radius=\"-2000\">1150 16</CircCurve><PVI>1300 13</PVI>"},
      {"unsigned crest radius", "<PVI>1000 10</PVI><CircCurve radius=\"2000\">1150 16</CircCurve><PVI>1300 13</PVI>"},
      {"circular curve by its length", "<PVI>1000 10</PVI><CircCurve length=\"120\">1150 16</CircCurve><PVI>1300 13</PVI>"},
      {"parabola", "<PVI>1000 10</PVI><ParaCurve length=\"90\">1150 16</ParaCurve><PVI>1300 13</PVI>"},
      {"sag after bare grade points", "<PVI>1000 10</PVI><PVI>1050 9</PVI><CircCurve radius=\"1500\">1150 7</CircCurve><PVI>1300 10</PVI>"},
      {"profile wider than the alignment", "<PVI>980 10</PVI><ParaCurve length=\"60\">1150 16.8</ParaCurve><PVI>1320 12.6</PVI>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = QByteArray::fromStdString(
        "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n"
        "<Alignments><Alignment name=\"P\" staStart=\"1000\"><CoordGeom><Line><Start>0 0</Start><End>0 300</End></Line></CoordGeom>\n"
        "<Profile><ProfAlign name=\"d\">\n" + c.vertices + "\n</ProfAlign></Profile></Alignment></Alignments></LandXML>\n");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const Document doc = landxml::parseLandXml(buffer, QStringLiteral("test.xml"));
    expectProfileThroughItsCurves(doc);
    const pavix::CDesignProfile profile = buildDesignProfile(projectOf(doc).alignments.at(0).designProfile);
    double start = -1e9, end = -1e9;
    EXPECT_TRUE(pavix::standin::designElevationAt(profile, 0.0, start));
    EXPECT_TRUE(pavix::standin::designElevationAt(profile, 300.0, end));
  }
}

// The M3 profile's last grade point lies 0.07 mm short of the alignment's end (rounded by the
// exporter); it is carried along its grade to the end, so the design elevation exists there.
TEST(LandXmlProject, CarriesAProfileThatStopsJustShortOfTheEnd) {
  const LandXmlProject project = readLandXml(sample("inframodel-m3-road/M3_RS-CL.tg.xml"));
  const LandXmlAlignment& a = project.alignments.at(0);
  const pavix::CDesignProfile profile = buildDesignProfile(a.designProfile);
  double end = -1e9;
  ASSERT_TRUE(pavix::standin::designElevationAt(profile, a.axis->AxisLength(), end));
  // The last grade: (19.377 - 19.297028) / (1266.246171 - 1263.496534), continued 0.000067 m.
  const double grade = (19.377000 - 19.297028) / (1266.246171 - 1263.496534);
  EXPECT_NEAR(end, 19.377000 + grade * (1266.246238 - 1266.246171), 1e-6);
  // Y11's profile starts 18 mm after the alignment: a gap that size is left as the file has it.
  const LandXmlProject y11 = readLandXml(sample("inframodel-m3-road/Y11_RS-CL.tg.xml"));
  EXPECT_NEAR(y11.alignments.at(0).designProfile.front().stake, 0.017951, 1e-9);
}

// Barycentric elevation of (x, y) in the triangle a, b, c, or nullopt when it lies outside.
std::optional<double> elevationInTriangle(const landxml::SurfacePoint& a, const landxml::SurfacePoint& b, const landxml::SurfacePoint& c,
                                          double x, double y) {
  const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
  if (d == 0.0) return std::nullopt;
  const double wa = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / d;
  const double wb = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / d;
  const double wc = 1.0 - wa - wb;
  const double eps = 1e-7;
  if (wa < -eps || wb < -eps || wc < -eps) return std::nullopt;
  return wa * a.z + wb * b.z + wc * c.z;
}

// A ground line cut from the M3 terrain across the M3 alignment lies on the file's triangles.
TEST(LandXmlProject, GroundLineAcrossM3LiesOnTheTerrainTriangles) {
  const Document terrain = parseSample("inframodel-m3-road/M3_Terrain.mm.xml");
  const LandXmlProject project = projectOf(terrain);
  const LandXmlProject road = readLandXml(sample("inframodel-m3-road/M3_RS-CL.tg.xml"));
  const landxml::Surface& surface = terrain.surfaces.at(0);
  std::unordered_map<std::int64_t, const landxml::SurfacePoint*> byId;
  for (const landxml::SurfacePoint& p : surface.points) byId[p.id] = &p;
  const pavix::CRBTin& tin = *project.surfaces.at(0).tin;
  for (double stake : {50.0, 400.0, 800.0, 1200.0}) {
    SCOPED_TRACE("stake " + std::to_string(stake));
    OdGePoint3d centre;
    OdGeVector3d direction;
    ASSERT_TRUE(road.alignments.at(0).axis->GetPointAtStake(stake, centre, direction, false));
    // 20 m to either side, perpendicular to the alignment.
    const std::vector<CRdVec2d> line{{centre.x + 20.0 * direction.y, centre.y - 20.0 * direction.x},
                                     {centre.x - 20.0 * direction.y, centre.y + 20.0 * direction.x}};
    pavix::CRBSetOfPolylinesIterator polylines;
    ASSERT_GE(tin.Section2(line, polylines), 1);
    int points = 0;
    while (polylines.NextPolyline()) {
      CRdVec3Base<double> p;
      while (polylines.NextPoint(p)) {
        ++points;
        std::optional<double> z;
        for (const landxml::Face& f : surface.faces) {
          z = elevationInTriangle(*byId.at(f.ids[0]), *byId.at(f.ids[1]), *byId.at(f.ids[2]), p.x, p.y);
          if (z) break;
        }
        ASSERT_TRUE(z.has_value()) << "point off the terrain at " << p.x << ", " << p.y;
        EXPECT_NEAR(p.z, *z, kMillimetre);
      }
    }
    EXPECT_GE(points, 2);
  }
}

const std::string kSectionFile =
    "<Alignments><Alignment name=\"X\" staStart=\"100\"><CoordGeom>\n"
    "<Line><Start>0 0</Start><End>0 100</End></Line></CoordGeom>\n"
    "<CrossSects><CrossSect sta=\"120\">\n"
    "<CrossSectSurf name=\"ground\"><PntList2D>-10 9 10 11</PntList2D></CrossSectSurf>\n"
    "<CrossSectSurf name=\"design\"><PntList2D>-4 11 -2 12 2 12.4 4 11</PntList2D></CrossSectSurf></CrossSect>\n"
    "<CrossSect sta=\"140\"><CrossSectSurf name=\"ground\"><PntList2D>-10 9 10 9</PntList2D></CrossSectSurf></CrossSect>\n"
    "</CrossSects></Alignment></Alignments>";

TEST(LandXmlProject, MakesSectionsFromCrossSects) {
  const LandXmlProject project = projectOfText(kSectionFile);
  const pavix::CRBSectionArr sections = landXmlCrossSections(project.alignments.at(0), QStringLiteral("ground"), QStringLiteral("design"));
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].Stake(), 20.0);  // station 120 on an alignment starting at 100
  // The design at offset 0: halfway between 12 (at -2) and 12.4 (at 2).
  EXPECT_NEAR(sections[0].CenterElevation(), 12.2f, 1e-5f);
  std::vector<CRdVec2d> ground;
  ASSERT_TRUE(sections[0].GetSurfaceLine(ground));
  ASSERT_EQ(ground.size(), 2u);
  EXPECT_NEAR(ground[0].x, -10.0, 1e-6);
  EXPECT_NEAR(ground[0].y, 9.0 - 12.2, 1e-5);
  EXPECT_NEAR(ground[1].y, 11.0 - 12.2, 1e-5);
  EXPECT_EQ(sections[0].GetLines().size(), 4u);  // 1 ground line and 3 design lines
  // The second section has no design line: its ground is taken relative to itself at offset 0.
  EXPECT_NEAR(sections[1].CenterElevation(), 9.0f, 1e-6f);
  EXPECT_EQ(sections[1].GetLines().size(), 1u);
}

// A section keeps its centre elevation as a float: one beyond float range becomes infinity.
TEST(LandXmlProject, KeepsACentreElevationBeyondFloatRangeAsInfinity) {
  const LandXmlProject project = projectOfText(
      "<Alignments><Alignment name=\"X\"><CoordGeom><Line><Start>0 0</Start><End>0 100</End></Line></CoordGeom>\n"
      "<CrossSects><CrossSect sta=\"10\"><CrossSectSurf name=\"d\"><PntList2D>-1 -1e300 1 -1e300</PntList2D></CrossSectSurf></CrossSect>"
      "</CrossSects></Alignment></Alignments>");
  const pavix::CRBSectionArr sections = landXmlCrossSections(project.alignments.at(0), QStringLiteral("d"), QStringLiteral("d"));
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].CenterElevation(), -std::numeric_limits<float>::infinity());
}

TEST(LandXmlProject, NamesTheAvailableLinesWhenASectionLineIsMissing) {
  const LandXmlProject project = projectOfText(kSectionFile);
  std::string message = "no error";
  try {
    landXmlCrossSections(project.alignments.at(0), QStringLiteral("Ground"), QStringLiteral("design"));
  } catch (const BuildError& error) {
    message = error.what();
  }
  EXPECT_EQ(message, "test.xml:3: CrossSects: no CrossSectSurf is named \"Ground\"; the names are: ground, design");
}

TEST(LandXmlProject, DropsInvisibleFacesFromTheTin) {
  const LandXmlProject project = projectOfText(
      "<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\"><Pnts>"
      "<P id=\"1\">0 0 1</P><P id=\"2\">0 10 1</P><P id=\"3\">10 0 1</P><P id=\"4\">10 10 1</P><P id=\"5\">20 20 1</P></Pnts>"
      "<Faces><F>1 2 3</F><F i=\"1\">2 4 3</F><F>1 4 5</F></Faces></Definition></Surface></Surfaces>");
  const LandXmlSurface& s = project.surfaces.at(0);
  EXPECT_EQ(s.faceCount, 1);         // 1-4-5 lies on one line in plan: no area
  EXPECT_EQ(s.droppedFaces, 2);
  EXPECT_EQ(pavix::standin::faceCount(*s.tin), 1);
}

TEST(LandXmlProject, ReportsAFileThatCannotBeOpened) {
  QTemporaryDir dir;
  const QString missing = dir.path() + QStringLiteral("/none.xml");
  std::string message = "no error";
  try {
    readLandXml(missing);
  } catch (const BuildError& error) {
    message = error.what();
  }
  EXPECT_EQ(message.rfind((missing + QStringLiteral(": cannot open: ")).toStdString(), 0), 0u) << message;
}

}  // namespace
