// Tests of the LandXML parser: units, namespaces, encodings, surfaces, profiles and its error messages.
#include "builders/BuilderErrors.h"
#include "builders/LandXmlParser.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace quillet::builders::landxml;
using quillet::builders::BuildError;

// Expected angles are computed from this and the definition of the angle unit, so they do not lean
// on the conversion code under test.
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kLandXml12 = "http://www.landxml.org/schema/LandXML-1.2";

// Parses bytes from memory under the fixed file name test.xml, which is why the expected messages
// begin with it. A metresPerUnit of 1.0 asks for values in metres, and nullopt asks for a unit
// chosen from the file's own.
Document parseBytes(const QByteArray& bytes, std::optional<double> metresPerUnit = 1.0) {
  // QBuffer reads through a pointer to a QByteArray that is not const, hence the copy. It is
  // declared before the buffer so that it outlives it.
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return parseLandXml(buffer, QStringLiteral("test.xml"), metresPerUnit);
}

// A file whose root is on line 2 and whose `body` starts on line 3.
QByteArray fileWith(const std::string& body, const std::string& ns = kLandXml12) {
  return QByteArray::fromStdString("<?xml version=\"1.0\"?>\n<LandXML xmlns=\"" + ns + "\" version=\"1.2\">\n" + body +
                                   "\n</LandXML>\n");
}

// Turns a parse into the message it fails with. A file that parses gives "no error", so a case
// that should have failed shows up as a plain string mismatch.
std::string errorOf(const QByteArray& bytes) {
  try {
    parseBytes(bytes);
  } catch (const BuildError& error) {
    // Only BuildError is caught. Another kind of exception leaves the helper and fails the test
    // instead of passing for a message.
    return error.what();
  }
  return "no error";
}

// One line with values that tell the axes apart: 100 is the northing, 200 the easting and 10 the
// elevation. End leaves the elevation out, and %DIR% is filled in by oneLineFile.
const char* const kOneLine =
    "<Alignments><Alignment name=\"A\"><CoordGeom>\n"
    "<Line dir=\"%DIR%\"><Start>100 200 10</Start><End>110 200</End></Line>\n"
    "</CoordGeom></Alignment></Alignments>";

std::string oneLineFile(const std::string& units, const std::string& dir) {
  std::string body = kOneLine;
  // The 5 is the length of "%DIR%". If the placeholder were renamed in kOneLine, find would return
  // npos and replace would throw std::out_of_range.
  body.replace(body.find("%DIR%"), 5, dir);
  // Units go before the alignment, the usual place. Empty units leave a blank line, so the
  // alignment starts on the second line of the body either way.
  return units + "\n" + body;
}

TEST(LandXmlParser, ConvertsUnitsToMetresAndRadians) {
  // A case gives the file's text and the factors it should lead to. Lengths and elevations have
  // separate factors because a file may name a separate elevationUnit; where it does not, the
  // linear unit holds for both.
  struct Case {
    const char* name;
    const char* units;
    const char* dir;
    double metresPerUnit;     // by definition of the unit
    double metresPerElevation;
    double dirRadians;        // by definition of the angle unit
    // The default lets all rows but the last leave this out.
    bool unitsAfterAlignment = false;
  };
  // The US survey foot is 1200/3937 m, about 0.3048006 m, and the international foot is 0.3048 m
  // exactly. At an easting of 200 they differ by about 0.12 mm, far more than the 1e-9 tolerance
  // below.
  const double usFoot = 1200.0 / 3937.0;
  // A full circle has 400 grads, so 100 grads is pi / 2 and 50 grads is pi / 4. In the survey foot
  // row the easting becomes 200 * 1200 / 3937 = 60.96 m, but the elevation stays 10 because its
  // unit is the metre.
  const Case cases[] = {
      {"metres and radians", "<Units><Metric linearUnit=\"meter\" angularUnit=\"radians\" directionUnit=\"radians\"/></Units>",
       "1.25", 1.0, 1.0, 1.25},
      {"kilometres and grads", "<Units><Metric linearUnit=\"kilometer\" directionUnit=\"grads\"/></Units>", "100", 1000.0,
       1000.0, kPi / 2},
      {"feet and decimal degrees",
       "<Units><Imperial linearUnit=\"foot\" angularUnit=\"decimal degrees\" directionUnit=\"decimal degrees\"/></Units>",
       "90", 0.3048, 0.3048, kPi / 2},
      {"US survey feet, elevations in metres",
       "<Units><Imperial linearUnit=\"USSurveyFoot\" elevationUnit=\"meter\" directionUnit=\"grads\"/></Units>", "50",
       usFoot, 1.0, kPi / 4},
      // 45.3015 reads 45 degrees 30 minutes 15 seconds = 45.5041666... degrees.
      {"degrees, minutes, seconds", "<Units><Metric linearUnit=\"meter\" directionUnit=\"decimal dd.mm.ss\"/></Units>",
       "45.3015", 1.0, 1.0, (45.0 + 30.0 / 60.0 + 15.0 / 3600.0) * kPi / 180.0},
      {"no Units element: metres and radians", "", "0.5", 1.0, 1.0, 0.5},
      {"Units after the alignment", "<Units><Imperial linearUnit=\"foot\" directionUnit=\"grads\"/></Units>", "0.5", 0.3048,
       0.3048, 0.5 * kPi / 200.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With Units last, the parser meets the coordinates before it knows their unit, and must still
    // give converted values. The 0.5 of that row is half a grad, about 0.00785 rad; read as
    // radians it would stay 0.5.
    const std::string body = c.unitsAfterAlignment ? oneLineFile("", c.dir) + "\n" + c.units : oneLineFile(c.units, c.dir);
    const Document doc = parseBytes(fileWith(body));
    ASSERT_EQ(doc.alignments.size(), 1u);
    ASSERT_EQ(doc.alignments[0].elements.size(), 1u);
    const GeomElement& e = doc.alignments[0].elements[0];
    // The optionals are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(e.start && e.end && e.dir);
    // Start is "100 200 10": northing 100, easting 200, elevation 10.
    EXPECT_NEAR(e.start->x, 200.0 * c.metresPerUnit, 1e-9);
    // The file writes the northing first, but x is the easting and y the northing. Swapped axes
    // would give 200 here instead of 100 in the metre rows.
    EXPECT_NEAR(e.start->y, 100.0 * c.metresPerUnit, 1e-9);
    ASSERT_TRUE(e.start->z.has_value());
    EXPECT_NEAR(*e.start->z, 10.0 * c.metresPerElevation, 1e-9);
    // A missing elevation stays empty and does not become 0, which would be a real height.
    EXPECT_FALSE(e.end->z.has_value());  // End gives two values only
    // Only the unit of dir is converted. It keeps the zero direction and the sense of rotation
    // that the file uses, so 90 degrees stays pi / 2 and is not turned into an angle from east.
    EXPECT_NEAR(*e.dir, c.dirRadians, 1e-12);
  }
}

TEST(LandXmlParser, ReadsIntoTheAskedUnitOrTheFilesOwn) {
  const double usFoot = 1200.0 / 3937.0;
  // The asked unit and the file's unit vary independently here. A value in file units is
  // multiplied by fileUnit and divided by outputUnit.
  struct Case {
    const char* name;
    const char* linearUnit;
    // With nullopt a file in feet keeps its kind of foot, but inches come out in feet and
    // kilometres in metres. So 200 inches become 200 * 0.0254 / 0.3048 = 16.67 feet.
    std::optional<double> asked;  // metres per output unit; nullopt: the file's own
    double outputUnit;            // metres per unit the values come out in
    double fileUnit;              // metres per unit of the file, by definition
  } cases[] = {
      {"metres into US survey feet", "meter", usFoot, usFoot, 1.0},
      {"US survey feet kept", "USSurveyFoot", std::nullopt, usFoot, usFoot},
      {"US survey feet into metres", "USSurveyFoot", 1.0, 1.0, usFoot},
      {"inches shown in feet", "inch", std::nullopt, 0.3048, 0.0254},
      {"kilometres shown in metres", "kilometer", std::nullopt, 1.0, 1000.0},
      {"the international foot by its later name", "IntnlFoot", std::nullopt, 0.3048, 0.3048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string units = std::string("<Units><Imperial linearUnit=\"") + c.linearUnit + "\"/></Units>";
    const Document doc = parseBytes(fileWith(oneLineFile(units, "0")), c.asked);
    // Compared without a tolerance: the document has to report the very factor its values were
    // divided by, since a reader needs it to get back to metres.
    EXPECT_EQ(doc.units.metresPerOutputUnit, c.outputUnit);
    const GeomElement& e = doc.alignments.at(0).elements.at(0);
    // Start is "100 200 10": easting 200 file units, elevation 10.
    EXPECT_NEAR(e.start->x, 200.0 * c.fileUnit / c.outputUnit, 1e-9);
    // No elevationUnit is given, so the elevation follows linearUnit: 10 km comes out as 10000 m.
    EXPECT_NEAR(*e.start->z, 10.0 * c.fileUnit / c.outputUnit, 1e-9);
  }
}

TEST(LandXmlParser, AcceptsEveryLandXmlNamespace) {
  // LandXML files carry a namespace for their schema version, and Inframodel files one of their
  // own. The same body has to give the same alignment under each of them.
  const char* const namespaces[] = {
      "http://www.landxml.org/schema/LandXML-1.0",
      "http://www.landxml.org/schema/LandXML-1.1",
      "http://www.landxml.org/schema/LandXML-1.2",
      "http://www.inframodel.fi/inframodel",
  };
  for (const char* ns : namespaces) {
    SCOPED_TRACE(ns);
    const Document doc = parseBytes(fileWith(oneLineFile("", "0"), ns));
    // The URI is passed on as written, so code after the parser can still tell the schemas apart.
    EXPECT_EQ(doc.namespaceUri, QString::fromLatin1(ns));
    EXPECT_EQ(doc.alignments.size(), 1u);
  }
  // Without an xmlns the root and its children have no namespace at all. The name LandXML is then
  // enough, whereas a bare Drawing root is rejected in RejectsFilesThatAreNotLandXml.
  const QByteArray bare = "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\">\n" + QByteArray::fromStdString(oneLineFile("", "0")) +
                          "\n</LandXML>\n";
  EXPECT_EQ(parseBytes(bare).alignments.size(), 1u);
}

TEST(LandXmlParser, SkipsElementsOfOtherNamespaces) {
  // The foreign element sits among the alignment elements, where an unknown element of the file's
  // own namespace is an error, as IrregularLine shows in the error table. So the namespace has to
  // be looked at before the name.
  const std::string body =
      "<Alignments xmlns:ext=\"http://example.org/ext\"><Alignment name=\"A\"><CoordGeom>\n"
      "<ext:Clothoid/><Line><Start>0 0</Start><End>0 10</End></Line>\n"
      "</CoordGeom></Alignment></Alignments>";
  const Document doc = parseBytes(fileWith(body));
  ASSERT_EQ(doc.alignments.size(), 1u);
  // Only the Line counts; the skipped element leaves no empty entry behind.
  EXPECT_EQ(doc.alignments[0].elements.size(), 1u);
}

TEST(LandXmlParser, ReadsEncodings) {
  // "Ylin yhdistelmäpinta" with a-umlaut as one Latin-1 byte, as two UTF-8 bytes, and after a BOM.
  const QString expected = QString::fromUtf8("Ylin yhdistelm\xC3\xA4pinta");
  // The bytes are kept raw because the encoding itself is tested; building them through QString
  // would settle it beforehand.
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // The surface has neither Pnts nor Faces, and the parser still keeps it, so the name can be
  // checked with little else in the file.
  const QByteArray body = "<LandXML xmlns=\"http://www.inframodel.fi/inframodel\"><Surfaces><Surface name=\"";
  const QByteArray tail = "\"><Definition surfType=\"TIN\"/></Surface></Surfaces></LandXML>\n";
  // A hex escape in a C++ string runs on as long as hex digits follow. It ends here because p is
  // not one; a letter from a to f in that place would be swallowed into the escape.
  const Case cases[] = {
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + body + "Ylin yhdistelm\xE4pinta" + tail},
      {"UTF-8 without BOM", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body + "Ylin yhdistelm\xC3\xA4pinta" + tail},
      {"UTF-8 with BOM", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n" + body + "Ylin yhdistelm\xC3\xA4pinta" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = parseBytes(c.bytes);
    ASSERT_EQ(doc.surfaces.size(), 1u);
    EXPECT_EQ(doc.surfaces[0].name, expected);
  }
}

// A Latin-1 byte in a file that is read as UTF-8 is reported on its own line.
TEST(LandXmlParser, ReportsTheLineOfAByteThatIsNotUtf8) {
  const QByteArray body = "<LandXML xmlns=\"http://www.inframodel.fi/inframodel\">\n<Surfaces>\n<Surface name=\"Ylin yhdistelm\xE4pinta\"/></Surfaces></LandXML>\n";
  // With no encoding named, XML without a byte order mark is UTF-8, so both declarations have to
  // give the same message.
  const char* const declarations[] = {"<?xml version=\"1.0\"?>\n", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"};
  for (const char* declaration : declarations) {
    SCOPED_TRACE(declaration);
    EXPECT_EQ(errorOf(declaration + body),
              "test.xml:4: XML: byte 0xE4 is not UTF-8; a file in another encoding must name it in its XML declaration, e.g. "
              "encoding=\"ISO-8859-1\"");
  }
}

TEST(LandXmlParser, ReadsSurfacePointsByIdAndFacesWithOrWithoutAttributes) {
  // The ids are neither consecutive nor in rising order, so code that took them for positions in
  // the list would fail. The n and b attributes of a face do not change its corners.
  const std::string body =
      "<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\">\n"
      "<Pnts><P id=\"7\">10 20 1.5</P><P id=\"3\">10 30 2.5</P><P id=\"20110\">20 20 3.5</P></Pnts>\n"
      "<Faces><F n=\"0 2 0\" b=\"4\">7 3 20110</F><F>20110 3 7</F><F i=\"1\">3 7 20110</F></Faces>\n"
      "</Definition></Surface></Surfaces>";
  const Document doc = parseBytes(fileWith(body));
  ASSERT_EQ(doc.surfaces.size(), 1u);
  const Surface& s = doc.surfaces[0];
  ASSERT_EQ(s.points.size(), 3u);
  // Points stay in file order: id 3 comes second although it is the smallest.
  EXPECT_EQ(s.points[1].id, 3);
  EXPECT_DOUBLE_EQ(s.points[1].x, 30.0);  // easting is the second value
  EXPECT_DOUBLE_EQ(s.points[1].y, 10.0);
  EXPECT_DOUBLE_EQ(s.points[1].z, 2.5);
  ASSERT_EQ(s.faces.size(), 3u);
  // Faces keep the ids as written, in the order of the file, and not indices into points. Order
  // matters because it gives the winding of the triangle.
  EXPECT_EQ(s.faces[0].ids, (std::array<std::int64_t, 3>{7, 3, 20110}));
  EXPECT_EQ(s.faces[1].ids, (std::array<std::int64_t, 3>{20110, 3, 7}));
  EXPECT_FALSE(s.faces[0].invisible);
  // i="1" marks a face as invisible. It is kept with its flag and not dropped, so all three faces
  // are counted above.
  EXPECT_TRUE(s.faces[2].invisible);
  EXPECT_EQ(s.faces[1].line, 5);
}

TEST(LandXmlParser, ReadsProfilesAndCrossSections) {
  // One alignment with a station equation, a ground profile, a design profile and a cross section.
  // There is no Units element, so the factor is 1 and the values below can be compared exactly.
  const std::string body =
      "<Alignments><Alignment name=\"A\" staStart=\"1000\"><CoordGeom><Line><Start>0 0</Start><End>0 100</End></Line></CoordGeom>\n"
      "<StaEquation staInternal=\"1050\" staBack=\"1050\" staAhead=\"2000\"/>\n"
      "<Profile><ProfSurf name=\"ground\"><PntList2D>1000 5 1050 6\n 1100 7</PntList2D></ProfSurf>\n"
      "<ProfAlign name=\"design\"><PVI>1000 5</PVI><ParaCurve length=\"40\">1050 6</ParaCurve>"
      "<CircCurve length=\"10\" radius=\"-2000\">1070 5</CircCurve><PVI>1100 5</PVI></ProfAlign></Profile>\n"
      "<CrossSects><CrossSect sta=\"1020\" name=\"X\"><CrossSectSurf name=\"g\"><PntList2D>-5 4 0 5 5 4.5</PntList2D></CrossSectSurf></CrossSect></CrossSects>\n"
      "</Alignment></Alignments>";
  const Document doc = parseBytes(fileWith(body));
  ASSERT_EQ(doc.alignments.size(), 1u);
  const Alignment& a = doc.alignments[0];
  // Comparing an optional with a number is also false when the optional is empty, so this checks
  // that the attribute was found.
  EXPECT_EQ(a.staStart, 1000.0);
  ASSERT_EQ(a.staEquations.size(), 1u);
  // The equation is only recorded. Stations past 1050, such as 1070 and 1100 below, stay as the
  // file writes them and are not renumbered from 2000.
  EXPECT_EQ(a.staEquations[0].staInternal, 1050.0);
  EXPECT_EQ(a.staEquations[0].staAhead, 2000.0);
  ASSERT_EQ(a.profSurfs.size(), 1u);
  // A line break inside the list separates values like a space does: the six numbers on two lines
  // make three pairs.
  ASSERT_EQ(a.profSurfs[0].points.size(), 3u);
  EXPECT_EQ(a.profSurfs[0].points[2].station, 1100.0);
  ASSERT_EQ(a.profAligns.size(), 1u);
  const std::vector<ProfileVertex>& v = a.profAligns[0].vertices;
  // PVI, ParaCurve and CircCurve go into one list in file order, because each vertex takes its
  // grades from its neighbours.
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[1].kind, VerticalKind::ParaCurve);
  EXPECT_EQ(v[1].length, 40.0);
  EXPECT_EQ(v[2].kind, VerticalKind::CircCurve);
  EXPECT_EQ(v[2].radius, -2000.0);  // kept as written; the sign is a convention of the exporter
  EXPECT_EQ(v[2].station, 1070.0);
  ASSERT_EQ(a.crossSects.size(), 1u);
  EXPECT_EQ(a.crossSects[0].station, 1020.0);
  ASSERT_EQ(a.crossSects[0].surfaces.size(), 1u);
  // Values pair up as offset and elevation: (-5, 4), (0, 5) and (5, 4.5). Offsets may be negative,
  // and here they rise across the section.
  ASSERT_EQ(a.crossSects[0].surfaces[0].points.size(), 3u);
  EXPECT_EQ(a.crossSects[0].surfaces[0].points[0].offset, -5.0);
  EXPECT_EQ(a.crossSects[0].surfaces[0].points[2].elevation, 4.5);
}

TEST(LandXmlParser, NamesFileLineAndElementInErrors) {
  struct Case {
    const char* name;
    std::string body;  // starts on line 3
    std::string expected;
  };
  const std::string surfaceHead = "<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\">\n<Pnts>\n";
  const std::string surfaceTail = "\n</Pnts></Definition></Surface></Surfaces>";
  const Case cases[] = {
      {"malformed coordinate", surfaceHead + "<P id=\"1\">10 2O 3</P>" + surfaceTail, "test.xml:5: P: malformed number \"2O\""},
      {"decimal comma", surfaceHead + "<P id=\"1\">10 20 3,5</P>" + surfaceTail, "test.xml:5: P: malformed number \"3,5\""},
      {"missing point id", surfaceHead + "<P id=\"1\">1 2 3</P>\n<P>10 20 3</P>" + surfaceTail, "test.xml:6: P: missing point id"},
      {"malformed point id", surfaceHead + "<P id=\"a1\">10 20 3</P>" + surfaceTail, "test.xml:5: P id: malformed point id \"a1\""},
      {"point id twice", surfaceHead + "<P id=\"1\">1 2 3</P>\n<P id=\"1\">10 20 3</P>" + surfaceTail,
       "test.xml:6: P: point id 1 appears twice"},
      {"surface point without elevation", surfaceHead + "<P id=\"1\">1 2</P>" + surfaceTail,
       "test.xml:5: P: expected northing, easting and elevation, found 2 values"},
      {"face naming no point",
       "<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\">\n<Pnts><P id=\"1\">0 0 0</P><P id=\"2\">0 1 0</P><P id=\"3\">1 0 0</P></Pnts>\n"
       "<Faces><F>1 2 3</F>\n<F>1 2 4</F></Faces></Definition></Surface></Surfaces>",
       "test.xml:6: F: names point 4, which the surface does not have"},
      {"face with two points",
       "<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\">\n<Faces><F>1 2</F></Faces></Definition></Surface></Surfaces>",
       "test.xml:4: F: expected three point ids, found 2"},
      {"grid surface", "<Surfaces><Surface name=\"S\">\n<Definition surfType=\"grid\"/></Surface></Surfaces>",
       "test.xml:4: Definition: surfType \"grid\" is not supported, only TIN"},
      {"malformed number on the second line of a list",
       "<Alignments><Alignment name=\"A\"><Profile><ProfSurf name=\"g\">\n<PntList2D>0 1 2 3\n4 x5</PntList2D></ProfSurf></Profile></Alignment></Alignments>",
       "test.xml:5: ProfSurf/PntList2D: malformed number \"x5\""},
      {"odd list", "<Alignments><Alignment name=\"A\"><Profile><ProfSurf name=\"g\">\n<PntList2D>0 1 2</PntList2D></ProfSurf></Profile></Alignment></Alignments>",
       "test.xml:4: ProfSurf/PntList2D: expected pairs of values, found 3 values"},
      {"malformed attribute", "<Alignments><Alignment name=\"A\"><CoordGeom>\n<Line length=\"1O\"><Start>0 0</Start><End>0 10</End></Line></CoordGeom></Alignment></Alignments>",
       "test.xml:4: Line length: malformed number \"1O\""},
      {"number beyond metres", "<Alignments><Alignment name=\"A\"><CoordGeom>\n<Line length=\"1e307\"><Start>0 0</Start><End>0 10</End></Line></CoordGeom></Alignment></Alignments>",
       "test.xml:4: Line length: number out of range \"1e307\""},
      {"infinite length", "<Alignments><Alignment name=\"A\"><CoordGeom>\n<Line length=\"INF\"><Start>0 0</Start><End>0 10</End></Line></CoordGeom></Alignment></Alignments>",
       "test.xml:4: Line length: malformed number \"INF\""},
      {"point with one value", "<Alignments><Alignment name=\"A\"><CoordGeom>\n<Line><Start>0</Start><End>0 10</End></Line></CoordGeom></Alignment></Alignments>",
       "test.xml:4: Line/Start: expected northing, easting and optionally elevation, found 1 values"},
      {"point by reference", "<Alignments><Alignment name=\"A\"><CoordGeom>\n<Line><Start pntRef=\"p1\"/><End>0 10</End></Line></CoordGeom></Alignment></Alignments>",
       "test.xml:4: Line/Start: points given by reference (pntRef) are not supported"},
      {"bad rot", "<Alignments><Alignment name=\"A\"><CoordGeom>\n<Curve rot=\"left\"/></CoordGeom></Alignment></Alignments>",
       "test.xml:4: Curve: rot must be \"cw\" or \"ccw\", not \"left\""},
      {"unsupported element", "<Alignments><Alignment name=\"A\"><CoordGeom>\n<IrregularLine/></CoordGeom></Alignment></Alignments>",
       "test.xml:4: IrregularLine: this kind of alignment element is not supported"},
      {"asymmetric vertical curve", "<Alignments><Alignment name=\"A\"><Profile><ProfAlign>\n<UnsymParaCurve lengthIn=\"1\" lengthOut=\"2\">5 5</UnsymParaCurve></ProfAlign></Profile></Alignment></Alignments>",
       "test.xml:4: UnsymParaCurve: asymmetric vertical curves are not supported"},
      {"parabola without length", "<Alignments><Alignment name=\"A\"><Profile><ProfAlign>\n<ParaCurve>5 5</ParaCurve></ProfAlign></Profile></Alignment></Alignments>",
       "test.xml:4: ParaCurve: missing attribute length"},
      {"unknown unit", "<Units>\n<Metric linearUnit=\"furlong\"/></Units>", "test.xml:4: Metric: unknown linearUnit \"furlong\""},
      {"station equation without station", "<Alignments><Alignment name=\"A\">\n<StaEquation staAhead=\"5\"/></Alignment></Alignments>",
       "test.xml:4: StaEquation: needs staInternal or staBack"},
      {"cross section without station", "<Alignments><Alignment name=\"A\"><CrossSects>\n<CrossSect/></CrossSects></Alignment></Alignments>",
       "test.xml:4: CrossSect: missing attribute sta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole message is compared, so a change of wording in the parser has to be made in this
    // table too.
    EXPECT_EQ(errorOf(fileWith(c.body)), c.expected);
  }
}

TEST(LandXmlParser, RejectsFilesThatAreNotLandXml) {
  // Here the root has the right name but a foreign namespace; the Drawing below has neither. The
  // message quotes the namespace, and an absent one shows as empty quotes.
  EXPECT_EQ(errorOf("<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://example.org/other\"/>\n"),
            "test.xml:2: LandXML: not a LandXML file (root element in namespace \"http://example.org/other\")");
  EXPECT_EQ(errorOf("<?xml version=\"1.0\"?>\n<Drawing/>\n"), "test.xml:2: Drawing: not a LandXML file (root element in namespace \"\")");
  const std::string truncated = errorOf("<?xml version=\"1.0\"?>\n<LandXML>\n<Alignments>\n");
  // rfind with position 0 can only match at the start, so this tests for a prefix. Neither the
  // line nor the XML reader's own wording is fixed for a file that breaks off.
  EXPECT_EQ(truncated.rfind("test.xml:", 0), 0u) << truncated;
  EXPECT_NE(truncated.find(": XML: "), std::string::npos) << truncated;
  const std::string unclosed = errorOf("<?xml version=\"1.0\"?>\n<LandXML>\n<Units>\n</LandXML>\n");
  EXPECT_EQ(unclosed.rfind("test.xml:4: XML: ", 0), 0u) << unclosed;
}

// Some exporters end lines with CR CR LF; the line in a message is the one an editor or grep shows.
TEST(LandXmlParser, CountsCrCrLfAsOneLine) {
  std::string body = "<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\">\n<Pnts>\n<P id=\"1\">1 2 3</P>\n<P id=\"2\">1 2 z</P>\n</Pnts></Definition></Surface></Surfaces>";
  QByteArray bytes = fileWith(body);
  bytes.replace("\n", "\r\r\n");
  EXPECT_EQ(errorOf(bytes), "test.xml:6: P: malformed number \"z\"");  // line 6 counting LF only
}

}  // namespace
