// Tests of the plan geometry that the LandXML import derives from element coordinates.
#include "builders/BuilderErrors.h"
#include "builders/LandXmlParser.h"
#include "builders/LandXmlPlanGeometry.h"

#include "ClothoidSeries.h"
#include "support/TestData.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace quillet::builders::landxml;
using quillet::builders::BuildError;

constexpr double kPi = 3.14159265358979323846;
// The tolerance for lengths, stations and gaps. Directions are held to it as well, through the
// sideways distance they cause over an element.
constexpr double kMillimetre = 0.001;

// How a file's `dir` attributes are measured: the clockwise azimuth from north, or (the M3
// exporter) counter-clockwise from north. Either turned into our counter-clockwise-from-east angle.
enum class DirConvention { ClockwiseAzimuth, CounterClockwiseFromNorth };

// The argument is in radians. East is pi / 2 as a clockwise azimuth and gives 0; the same pi / 2
// measured counter-clockwise from north is west and gives pi. The result is not brought into a
// fixed range, so compare it with angleBetween.
double mathAngleOf(double dir, DirConvention convention) {
  return convention == DirConvention::ClockwiseAzimuth ? kPi / 2 - dir : kPi / 2 + dir;
}

double angleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 2.0 * kPi)); }

// The convention is listed for each file because the parser hands dir on as the file measures it.
struct SampleFile {
  const char* path;
  DirConvention dirs;
};

// A file added here has to hold exactly one alignment with no zero-length lines, and its
// transitions need tanLong and tanShort, or the asserts of the first test below stop it.
const SampleFile kSampleAlignments[] = {
    {"landxml/bsi-ifc-infra-unit-test/UT-Alignment-Aplitop-1.xml", DirConvention::ClockwiseAzimuth},
    {"landxml/bsi-ifc-infra-unit-test/SectionedSurface-Aplitop-1.XML", DirConvention::ClockwiseAzimuth},
    {"landxml/inframodel-m3-road/M3_RS-CL.tg.xml", DirConvention::CounterClockwiseFromNorth},
    {"landxml/inframodel-m3-road/Y10_RS-CL.tg.xml", DirConvention::CounterClockwiseFromNorth},
    {"landxml/inframodel-m3-road/Y11_RS-CL.tg.xml", DirConvention::CounterClockwiseFromNorth},
};

// A direction attribute agrees when the two directions part by at most 1 mm over the element.
void expectDirection(const std::optional<double>& dir, double ours, DirConvention convention, double length, const char* what) {
  // The attributes are optional, and an absent one is nothing to compare.
  if (!dir) return;
  SCOPED_TRACE(what);
  // Angle times length is how far the two directions part at the far end: 1 mm over 100 m allows
  // 0.00001 rad. Below 1 m the length counts as 1, so a very short element may not differ by more
  // than 0.001 rad.
  EXPECT_LE(angleBetween(mathAngleOf(*dir, convention), ours) * std::max(length, 1.0), kMillimetre);
}

// Every length, radius, station, tangent and direction that a sample file gives agrees with what
// we derive from its coordinates alone, to 1 mm (the file's own values are the expectation).
TEST(LandXmlPlanGeometry, AgreesWithTheAttributesOfTheSampleFiles) {
  for (const SampleFile& file : kSampleAlignments) {
    SCOPED_TRACE(file.path);
    const Document doc = parseLandXmlFile(QString::fromStdString(quillet::test::testDataPath(file.path)));
    ASSERT_EQ(doc.alignments.size(), 1u);
    const Alignment& alignment = doc.alignments[0];
    const std::vector<PlanElement> elements = derivePlanElements(alignment, doc.fileName);
    // Zero-length lines are dropped when elements are derived, so equal counts show that nothing
    // in the samples was lost.
    ASSERT_EQ(elements.size(), alignment.elements.size());
    // The running station, summed from derived lengths. Small errors add up in it, so each
    // staStart also checks all the elements before it.
    double stake = alignment.staStart.value_or(0.0);
    for (const PlanElement& e : elements) {
      SCOPED_TRACE("element at line " + std::to_string(e.line));
      // source is the position in the parsed list. It is used instead of the loop position because
      // the two lists can differ when a line is dropped.
      const GeomElement& g = alignment.elements.at(e.source);
      EXPECT_EQ(e.line, g.line);
      if (g.length) {
        EXPECT_NEAR(e.length, *g.length, kMillimetre);
      }
      if (g.staStart) {
        EXPECT_NEAR(stake, *g.staStart, kMillimetre);
      }
      if (g.radius && e.kind == PlanKind::Arc) {
        // Curvature is signed, positive to the left, but the radius attribute carries no sign.
        EXPECT_NEAR(1.0 / std::fabs(e.startCurvature), *g.radius, kMillimetre);
      }
      if (e.kind == PlanKind::Transition) {
        // The tangent on the flatter side of a clothoid is the longer one. A spiral from a line
        // into an arc has it at the start, and one from an arc to a line at the end, so the
        // attributes have to be matched by curvature and not by position.
        const bool flatterAtStart = std::fabs(e.startCurvature) < std::fabs(e.endCurvature);
        ASSERT_TRUE(g.tanLong && g.tanShort);
        EXPECT_NEAR(flatterAtStart ? e.startTangent : e.endTangent, *g.tanLong, kMillimetre);
        EXPECT_NEAR(flatterAtStart ? e.endTangent : e.startTangent, *g.tanShort, kMillimetre);
      }
      expectDirection(g.dir, e.start.direction, file.dirs, e.length, "dir");
      expectDirection(g.dirStart, e.start.direction, file.dirs, e.length, "dirStart");
      expectDirection(g.dirEnd, e.end.direction, file.dirs, e.length, "dirEnd");
      // The station moves on only after the checks, since staStart belongs to the beginning of the
      // element.
      stake += e.length;
    }
    if (alignment.length) {
      EXPECT_NEAR(stake - alignment.staStart.value_or(0.0), *alignment.length, kMillimetre);
    }
  }
}

// Each element starts where the previous one ended, heading the same way: none of the samples
// has a kink.
TEST(LandXmlPlanGeometry, SampleAlignmentsAreContinuous) {
  for (const SampleFile& file : kSampleAlignments) {
    SCOPED_TRACE(file.path);
    const Document doc = parseLandXmlFile(QString::fromStdString(quillet::test::testDataPath(file.path)));
    const std::vector<PlanElement> elements = derivePlanElements(doc.alignments.at(0), doc.fileName);
    for (std::size_t i = 1; i < elements.size(); ++i) {
      SCOPED_TRACE("element at line " + std::to_string(elements[i].line));
      const PlanElement& before = elements[i - 1];
      const PlanElement& after = elements[i];
      EXPECT_LE(std::hypot(after.start.x - before.end.x, after.start.y - before.end.y), kMillimetre);
      EXPECT_LE(angleBetween(after.start.direction, before.end.direction), 1e-5);
      // The turn is signed, positive to the left, and lies between -pi and pi, so two headings on
      // either side of the wrap do not show as nearly a full turn.
      EXPECT_NEAR(after.turnFromPrevious, std::remainder(after.start.direction - before.end.direction, 2.0 * kPi), 1e-12);
      // A transition meets its neighbours at their curvature.
      if (before.kind == PlanKind::Transition || after.kind == PlanKind::Transition) {
        // Only transitions are held to this. A line that runs straight into an arc jumps from 0 to
        // 1 / R and is still continuous in position and direction.
        EXPECT_NEAR(after.startCurvature, before.endCurvature, 1e-9);
      }
    }
  }
}

Document parseText(const std::string& body) {
  QByteArray bytes = QByteArray::fromStdString("<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n"
                                               "<Alignments><Alignment name=\"A\"><CoordGeom>\n" +
                                               body + "\n</CoordGeom></Alignment></Alignments></LandXML>\n");
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return parseLandXml(buffer, QStringLiteral("test.xml"));
}

// A point element as the file writes it: northing, then easting.
std::string at(const char* tag, double x, double y) {
  // Nine decimals keep the rounding at a nanometre. The default of QString::number is six
  // significant digits, which would leave 119.920 of a coordinate and hide or cause misses of a
  // millimetre.
  return std::string("<") + tag + ">" + QString::number(y, 'f', 9).toStdString() + " " + QString::number(x, 'f', 9).toStdString() +
         "</" + tag + ">";
}

// A clothoid from (100, 0) heading east, straight at its start and of radius 50 after 20 m to
// the left, with its PI; and the 10 m arc of radius 50 that follows it.
struct SampleTransition {
  // The end is near (119.920, 1.330), the PI near (113.361, 0), and theta is 0.2 rad. The start
  // tangent is thus about 13.36 m and the end tangent about 6.69 m.
  double endX, endY, piX, theta;
  SampleTransition() {
    // The second argument is the curvature gained per metre, 1 / (50 * 20) = 0.001, which reaches
    // 1 / 50 after 20 m. The series is independent of walkClothoid, so an error there cannot hide
    // in the test data.
    const quillet::test::PlanOffset end = quillet::test::curvatureLinearOffset(0.0L, 1.0L / (50.0L * 20.0L), 20.0L);
    theta = 20.0 / (2.0 * 50.0);  // L / (2 R)
    endX = 100.0 + static_cast<double>(end.x);
    endY = static_cast<double>(end.y);
    piX = endX - endY / std::tan(theta);  // the end tangent met on the x axis
  }
  // The coordinates stay correct whatever attributes are passed, so a case can put one wrong
  // attribute against good geometry.
  std::string spiral(const std::string& attributes) const {
    return "<Spiral " + attributes + ">" + at("Start", 100, 0) + at("PI", piX, 0) + at("End", endX, endY) + "</Spiral>";
  }
  // radius is only written into the attribute. The coordinates always describe a radius of 50,
  // which is how arc(50.1) makes a file that contradicts itself.
  std::string arc(double radius) const {
    // The centre lies 50 m to the left of the heading theta, in the direction (-sin, cos), so the
    // arc continues the spiral without a kink.
    const double cx = endX - 50.0 * std::sin(theta);
    const double cy = endY + 50.0 * std::cos(theta);
    // The heading at the end of the arc: 10 m at radius 50 turn 0.2 rad further, to 0.4.
    const double phi = theta + 10.0 / 50.0;
    return "<Curve rot=\"ccw\" radius=\"" + QString::number(radius).toStdString() + "\">" + at("Start", endX, endY) + at("Center", cx, cy) +
           at("End", cx + 50.0 * std::sin(phi), cy - 50.0 * std::cos(phi)) + "</Curve>";
  }
};

// Ends at (100, 0) heading east, just where the sample spiral and the arc of the sense test begin.
const std::string kLineEast = "<Line>" + at("Start", 0, 0) + at("End", 100, 0) + "</Line>";

TEST(LandXmlPlanGeometry, TakesMissingSpiralRadiiFromTheNeighbours) {
  const SampleTransition t;
  // The spiral gives neither radii nor rot, so its curvatures have to come from the line before it
  // and the arc after it.
  const Document doc = parseText(kLineEast + "\n" + t.spiral("spiType=\"clothoid\"") + "\n" + t.arc(50));
  const std::vector<PlanElement> elements = derivePlanElements(doc.alignments.at(0), doc.fileName);
  ASSERT_EQ(elements.size(), 3u);
  const PlanElement& spiral = elements[1];
  EXPECT_EQ(spiral.kind, PlanKind::Transition);
  // A turn of 0.2 rad at the mean curvature of 0.01 takes 20 m. The coordinates were rounded when
  // written, hence the wider tolerance.
  EXPECT_NEAR(spiral.length, 20.0, 1e-6);
  EXPECT_EQ(spiral.startCurvature, 0.0);           // after a line
  EXPECT_NEAR(spiral.endCurvature, 1.0 / 50.0, 1e-12);  // before the arc of radius 50
  EXPECT_NEAR(spiral.end.direction, t.theta, 1e-9);
  EXPECT_NEAR(elements[2].length, 10.0, 1e-6);
}

TEST(LandXmlPlanGeometry, DerivesTheSenseOfAnArcWithoutRot) {
  struct Case {
    const char* name;
    std::string body;
    double length;     // by hand: R times the swept angle
    double curvature;  // signed, positive left
  };
  // Radius 50 about (100, 50) from (100, 0) to (50, 50).
  const std::string arc = "<Curve>" + at("Start", 100, 0) + at("Center", 100, 50) + at("End", 50, 50) + "</Curve>";
  // Seen from the centre, Start is due south and End due west. Heading east at Start, the arc goes
  // counter-clockwise through 270 degrees, about 235.6 m. With no element before it there is no
  // heading to continue, and the short way of 90 degrees, about 78.5 m, is taken clockwise. The
  // leading line break only keeps the arc on the same line in both files.
  const Case cases[] = {
      {"continues the previous line to the left, three quarters round", kLineEast + "\n" + arc, 50.0 * 1.5 * kPi, 1.0 / 50.0},
      {"first element: the shorter arc, to the right", "\n" + arc, 50.0 * 0.5 * kPi, -1.0 / 50.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = parseText(c.body);
    const std::vector<PlanElement> elements = derivePlanElements(doc.alignments.at(0), doc.fileName);
    ASSERT_FALSE(elements.empty());
    EXPECT_NEAR(elements.back().length, c.length, 1e-6);
    EXPECT_NEAR(elements.back().startCurvature, c.curvature, 1e-12);
  }
}

TEST(LandXmlPlanGeometry, DropsZeroLengthLines) {
  const Document doc = parseText(kLineEast + "\n<Line>" + at("Start", 100, 0) + at("End", 100, 0) + "</Line>\n<Line>" + at("Start", 100, 0) +
                                 at("End", 150, 0) + "</Line>");
  const std::vector<PlanElement> elements = derivePlanElements(doc.alignments.at(0), doc.fileName);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[1].line, 6);
}

TEST(LandXmlPlanGeometry, RejectsElementsWhoseCoordinatesDisagree) {
  const SampleTransition t;
  struct Case {
    const char* name;
    std::string body;      // the first element is on line 4
    std::string expected;  // the message, or its start where the code measures the miss
  };
  // Left open without End or a closing tag, so that a case can add an End of its own.
  const std::string r50 = "<Curve rot=\"ccw\">" + at("Start", 100, 0) + at("Center", 100, 50);
  // Each row has one fault in otherwise good data. With radiusEnd 80 a turn of 0.2 rad would need
  // 2 * 80 * 0.2 = 32 m, so the curve runs past an End that lies 20 m along. In the last row the
  // gap is 10 mm, and the message names the later element and the line of the earlier one.
  const Case cases[] = {
      {"radius attribute", t.arc(50.1), "test.xml:4: Curve: radius 50.1000 m disagrees with its coordinates, which give 50.0000 m"},
      {"end off the circle", r50 + at("End", 150.1, 50) + "</Curve>",
       "test.xml:4: Curve: Start and End lie 50.0000 m and 50.1000 m from Center; they are not on one circle"},
      {"missing centre", "<Curve rot=\"cw\">" + at("Start", 0, 0) + at("End", 10, 10) + "</Curve>", "test.xml:4: Curve: missing Center"},
      {"missing end", "<Line>" + at("Start", 0, 0) + "</Line>", "test.xml:4: Line: missing End"},
      {"spiral type", t.spiral("spiType=\"cubic\" radiusStart=\"INF\" radiusEnd=\"50\""),
       "test.xml:4: Spiral: spiral type \"cubic\" is not supported, only clothoid"},
      {"missing PI", "<Spiral spiType=\"clothoid\">" + at("Start", 0, 0) + at("End", 10, 1) + "</Spiral>", "test.xml:4: Spiral: missing PI"},
      {"spiral radius", t.spiral("spiType=\"clothoid\" radiusStart=\"INF\" radiusEnd=\"80\""),
       "test.xml:4: Spiral: its coordinates disagree with its radii: the clothoid from Start ends "},
      // Turning twenty million radians over its 20 m: the walk stays bounded and the End is missed.
      {"spiral of a needle's radius", t.spiral("spiType=\"clothoid\" radiusStart=\"INF\" radiusEnd=\"0.000001\""),
       "test.xml:4: Spiral: its coordinates disagree with its radii: the clothoid from Start ends "},
      {"spiral rot", t.spiral("rot=\"cw\" radiusStart=\"INF\" radiusEnd=\"50\""), "test.xml:4: Spiral: rot says cw but its coordinates turn left"},
      {"spiral without curvature", t.spiral("radiusStart=\"INF\" radiusEnd=\"INF\""),
       "test.xml:4: Spiral: both ends are straight; there is no transition"},
      {"spiral with one radius", t.spiral("radiusStart=\"50\" radiusEnd=\"50\""),
       "test.xml:4: Spiral: both ends have the same radius; there is no transition"},
      {"spiral that does not turn", "<Spiral>" + at("Start", 0, 0) + at("PI", 5, 0) + at("End", 10, 0) + "</Spiral>",
       "test.xml:4: Spiral: Start, PI and End lie on one line; the spiral does not turn"},
      {"gap", kLineEast + "\n<Line>" + at("Start", 100.01, 0) + at("End", 200, 0) + "</Line>",
       "test.xml:5: Line: starts 0.0100 m from where the previous element (line 4) ends"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Parsing stays outside the try: these files have to parse, and the contradictions are found
    // only when the geometry is derived.
    const Document doc = parseText(c.body);
    std::string message = "no error";
    try {
      derivePlanElements(doc.alignments.at(0), doc.fileName);
    } catch (const BuildError& error) {
      message = error.what();
    }
    // Only the start is compared, because some messages go on with a measured distance. If nothing
    // was thrown, "no error" does not match and the case fails.
    EXPECT_EQ(message.substr(0, c.expected.size()), c.expected);
  }
}

}  // namespace
