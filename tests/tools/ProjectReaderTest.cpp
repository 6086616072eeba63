// Reading the JSON project file: defaults, units, and every kind of broken input with its line,
// also texts at the edges of what the parser takes (numbers beyond double and int range, nesting
// beyond the depth limit, empty texts, members given twice, also through escapes, counts beyond
// their limits).
#include "readers/ProjectReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Slope/SlopeSettings.h"
#include "ToolTestSupport.h"
#include "commands/CliErrors.h"

namespace {

using quillet::cli::readProjectText;
using quillet::test::kStraightAlignmentMember;

// Pi / 180. The JSON text gives directions and rotations in degrees while the project read from it
// holds radians, so an expected angle is written as its degrees times this factor: 90 becomes
// about 1.5708.
constexpr double kDegree = 0.017453292519943295;

// Two texts are read: a short one that leaves most settings out and so shows the defaults, and one
// that sets the earthwork values. Changing a default in the reader means changing the number here
// too.
TEST(ProjectReader, DefaultsAndUnits) {
  // The first argument supplies the name and the second the content, so no file is opened for the
  // project itself. The same name also heads the diagnostics that the later tests check.
  const auto p = readProjectText("p.json", R"({
    "settings": {"northDirection": 0, "coordinates": {"rotation": 90}},
    "alignment": {"start": [0, 0], "end": [900, 0],
      "jds": [{"x": 300, "y": 100, "radius": 200, "ls": 40},
              {"x": 600, "y": 0, "radius": 300, "ls": 50, "ls2": 30}]}})");
  EXPECT_EQ(p.name, "p");  // the file name without its ending
  EXPECT_EQ(p.settings.northDirection, 0.0);
  // Compared with a tolerance of a few units in the last place, as the degree conversion may round
  // differently in the reader. The plain numbers around it go through no conversion and are
  // compared exactly.
  EXPECT_DOUBLE_EQ(p.settings.rotation, 90.0 * kDegree);
  // Not in the text, although the "settings" block is: a block that is given in part still gets
  // defaults for the rest.
  EXPECT_EQ(p.settings.decimals, 3);
  // The lines below index into the list, so a wrong size has to end the test here instead of
  // reading past the end.
  ASSERT_EQ(p.jdDesign.jds.size(), 2u);
  EXPECT_EQ(p.jdDesign.jds[0].ls1, 40.0);  // "ls" sets both transitions
  EXPECT_EQ(p.jdDesign.jds[0].ls2, 40.0);
  EXPECT_EQ(p.jdDesign.jds[1].ls1, 50.0);
  EXPECT_EQ(p.jdDesign.jds[1].ls2, 30.0);  // "ls2" overrides it
  // The text names no alignment, so this is the default, held as a wide string unlike the
  // project's own name.
  EXPECT_EQ(p.jdDesign.name, L"A1");
  // Without a "cutSteps" block the steps are off, yet the slope band still holds its defaults,
  // written as height over width: 1:5 is 0.2 and 1:2.5 is 0.4.
  EXPECT_FALSE(p.cutSteps.enabled);
  EXPECT_EQ(p.cutSteps.minSlope, 0.2);  // 1:5
  EXPECT_EQ(p.cutSteps.maxSlope, 0.4);  // 1:2.5
  EXPECT_FALSE(p.road.present);
  // A factor of 1 leaves volumes unchanged, which makes it the neutral default for both cut and
  // fill.
  EXPECT_EQ(p.earthwork.cutFactor, 1.0);
  EXPECT_EQ(p.earthwork.fillFactor, 1.0);
  // Tests false when the text gives no free haul distance; once given, it compares equal to the
  // number, as the 150 below shows.
  EXPECT_FALSE(p.earthwork.freeHaul);
  // The empty "jds" list is accepted as well: the alignment is then the straight from start to
  // end. Three distinct values make a mix-up between the fields show.
  const auto balanced = readProjectText("b.json", R"({
    "settings": {"earthwork": {"cutFactor": 0.85, "fillFactor": 1.05, "freeHaul": 150}},
    "alignment": {"start": [0, 0], "end": [900, 0], "jds": []}})");
  EXPECT_EQ(balanced.earthwork.cutFactor, 0.85);
  EXPECT_EQ(balanced.earthwork.fillFactor, 1.05);
  EXPECT_EQ(balanced.earthwork.freeHaul, 150.0);
}

// The other way to give an alignment: a start point, a start direction and a chain of elements,
// here a straight, a transition into a left arc and a transition out of it.
TEST(ProjectReader, ElementsWithStraightEnds) {
  const auto p = readProjectText("p.json", R"({"alignment": {"start": [0, 0], "startDirection": 90,
    "elements": [{"kind": "line", "length": 100},
                 {"kind": "clothoid", "endRadius": 400, "length": 60, "turn": "left"},
                 {"kind": "arc", "radius": 400, "length": 80, "turn": "left"},
                 {"kind": "clothoid", "startRadius": 400, "endRadius": "inf", "length": 60, "turn": "left"}]}})");
  // The "elements" member selects this design, so the checks below look at elementDesign and not
  // at jdDesign.
  ASSERT_TRUE(p.alignmentByElements);
  EXPECT_DOUBLE_EQ(p.elementDesign.startDirection, 90.0 * kDegree);
  ASSERT_EQ(p.elementDesign.elements.size(), 4u);
  // The first clothoid gives no "startRadius", which means that it starts from a straight. JSON
  // has no literal for infinity, so the last one says "inf" as a text, and both come out as the
  // same kStraightEnd value.
  EXPECT_EQ(p.elementDesign.elements[1].startRadius, quillet::builders::kStraightEnd);
  EXPECT_EQ(p.elementDesign.elements[1].endRadius, 400.0);
  // The turn is stored as a sign, and left is the negative one.
  EXPECT_EQ(p.elementDesign.elements[1].turn, -1);
  EXPECT_EQ(p.elementDesign.elements[3].endRadius, quillet::builders::kStraightEnd);
}

// Reading the project only records which LandXML file each part comes from. Nothing is taken out
// of those files at this point, so the paths here can be made up.
TEST(ProjectReader, PartsFromLandXmlFiles) {
  // The project name carries a folder this time, since relative paths are resolved against it and
  // not against the working directory.
  const auto p = readProjectText("/data/roads/p.json", R"({
    "alignment": {"landxml": "m3/road.xml", "landxmlName": "M3"},
    "profile": {"landxml": "/elsewhere/profile.xml"},
    "terrain": {"landxml": "../ground.xml"}})");
  // Paths are relative to the project file's folder; an absolute one stays as it is.
  EXPECT_EQ(p.alignmentLandXml.file, "/data/roads/m3/road.xml");
  EXPECT_EQ(p.alignmentLandXml.name, "M3");
  // The spot keeps the JSON path and the line of the field that named the file. Lines count from 1
  // at the opening brace, so the alignment is on 2, the profile on 3 and the terrain on 4.
  EXPECT_EQ(p.alignmentLandXml.spot.path, "alignment.landxml");
  EXPECT_EQ(p.alignmentLandXml.spot.line, 2);
  EXPECT_EQ(p.profileLandXml.file, "/elsewhere/profile.xml");
  EXPECT_EQ(p.profileLandXml.name, "");  // the file's first alignment
  EXPECT_EQ(p.profileLandXml.spot.line, 3);
  EXPECT_TRUE(p.profile.empty());  // grade points come when the host objects are made
  // The folder and the relative path are joined as text: the ".." stays in and is not folded to
  // "/data/ground.xml".
  EXPECT_EQ(p.terrain.landXml.file, "/data/roads/../ground.xml");
  EXPECT_EQ(p.terrain.landXml.spot.line, 4);
}

// Side settings are layered: the "slopes" shorthand fills both sides, "sides" then replaces blocks
// of one side, and a segment's "sides" change a copy of the result for that segment. The text
// gives a different value at each layer, so the number found tells which layer it came from.
TEST(ProjectReader, RoadsideByShorthandSideAndSegment) {
  const auto p = readProjectText("p.json", R"({"alignment": {"start": [0, 0], "jds": [], "end": [900, 0]},
    "road": {
      "slopes": {"fill": {"ratio": 2}, "cut": {"ratio": 0.75}},
      "sides": {"right": {"fill": {"slopes": [{"ratio": 1.5, "height": 8}, {"ratio": 1.75}], "bermWidth": 2},
                          "ditch": {"bottom": [{"stake": 0, "elevation": 10}, {"stake": 100, "elevation": 9}]}}},
      "segments": [{"from": 0, "to": 400},
                   {"from": 400, "to": 900, "sides": {"left": {"limit": 12, "ditch": {"where": "always", "depth": 1}}}}],
      "pavement": {"layers": [{"name": "surface", "thickness": 0.04}, {"name": "base", "thickness": 0.25}]},
      "topsoil": {"depth": 0.15}}})");
  const auto& road = p.road;
  ASSERT_TRUE(road.hasRoadside());
  // The shorthand holds for the left side; the right side's fill block replaces it.
  EXPECT_EQ(road.sides.left.fill.ratio, 2.0);
  // From the shorthand, as is the right side's cut ratio further down: the right side gives a fill
  // block of its own but no cut, and so only its fill is replaced.
  EXPECT_EQ(road.sides.left.cut.ratio, 0.75);
  // The ditch stands under "right" alone and must not spill over to the left side.
  EXPECT_FALSE(road.sides.left.hasDitch);
  ASSERT_EQ(road.sides.right.fill.stages.size(), 2u);
  EXPECT_EQ(road.sides.right.fill.stages[0].height, 8.0);
  // The last part of a slope has no height, because it runs on until it meets the ground; each
  // part before it needs one, here 8.
  EXPECT_EQ(road.sides.right.fill.stages[1].ratio, 1.75);
  EXPECT_EQ(road.sides.right.fill.bermWidth, 2.0);
  EXPECT_EQ(road.sides.right.cut.ratio, 0.75);
  // The ditch's defaults: in cut, 1 : 4 foreslope, 0.6 m bottom, 0.6 m deep, 1 : 1 backslope.
  const auto& ditch = road.sides.right.ditch;
  // The text gives this ditch nothing but its bottom grade, so the five dimensions checked next
  // are pure defaults.
  ASSERT_TRUE(road.sides.right.hasDitch);
  EXPECT_EQ(ditch.where, pavix::standin::SlopeDesign::Ditch::kInCut);
  EXPECT_EQ(ditch.foreslope, 4.0);
  EXPECT_EQ(ditch.bottomWidth, 0.6);
  EXPECT_EQ(ditch.depth, 0.6);
  EXPECT_EQ(ditch.backslope, 1.0);
  ASSERT_EQ(ditch.bottom.size(), 2u);
  EXPECT_EQ(ditch.bottom[1].elevation, 9.0);
  // A segment's own side starts from the road's and keeps what it does not give.
  EXPECT_FALSE(road.segments[0].sides.has_value());
  // The first segment has no sides of its own and leaves the optional empty, which is how it says
  // that the road's sides apply. Here it must hold a value, as the next line dereferences it.
  ASSERT_TRUE(road.segments[1].sides.has_value());
  const auto& own = *road.segments[1].sides;
  EXPECT_TRUE(own.left.hasLimit);
  EXPECT_EQ(own.left.limit, 12.0);
  // The road's left side has no ditch, so this one exists in the second segment only, with the
  // depth given there in place of the default 0.6.
  EXPECT_EQ(own.left.ditch.depth, 1.0);
  // The segment says nothing about the left fill or about the right side, so the shorthand's 2 and
  // the right side's two slope parts both come through.
  EXPECT_EQ(own.left.fill.ratio, 2.0);
  EXPECT_EQ(own.right.fill.stages.size(), 2u);
  // Pavement over carriageway, marginal strips and hard shoulders with vertical edges.
  EXPECT_EQ(road.pavement.layerNames, (std::vector<std::string>{"surface", "base"}));
  // Names and thicknesses are held in two separate lists that match by index, so both must keep
  // the order of the text: "surface" is 0.04 and "base" is 0.25.
  EXPECT_EQ(road.pavement.pavement.layers, (std::vector<double>{0.04, 0.25}));
  EXPECT_EQ(road.pavement.pavement.bandKinds,
            (std::vector<int>{pavix::kCarriageway, pavix::kMarginalStrip, pavix::kHardShoulder}));
  EXPECT_EQ(road.pavement.pavement.edgeRatio, 0.0);
  EXPECT_EQ(road.topsoilDepth, 0.15);
}

TEST(ProjectReader, AxisPositionInItsBand) {
  // Two 3 m carriageways with the axis in the first: the band edges from the axis, by hand.
  struct Case {
    const char* name;
    const char* where;
    // Distance from the axis to the left edge of band 0, positive to the right. It is 0 with the
    // axis on that edge and negative when part of the band lies to the left of the axis.
    double firstLeftEdge;
  };
  // "axisOffset" is measured from the band's left edge: an offset of 1 puts that edge at -1.
  // Without one, "inside" takes half the width of 3, hence -1.5.
  const Case cases[] = {
      {"left edge", R"("axisPosition": "leftEdge")", 0.0},
      {"right edge", R"("axisPosition": "rightEdge")", -3.0},
      {"inside without an offset: the middle", R"("axisPosition": "inside")", -1.5},
      {"inside 1 m in", R"("axisPosition": "inside", "axisOffset": 1)", -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's members are spliced in between the comma after "axisBand" and the comma before
    // "bands", so `where` must not begin or end with a comma of its own.
    const auto p = readProjectText("p.json", std::string(R"({"alignment": {"start": [0, 0], "jds": [], "end": [9, 0]},
      "road": {"segments": [{"from": 0, "to": 9, "scheme": "bands", "axisBand": 0, )") +
                                                 c.where + R"(,
        "bands": [{"kind": "carriageway", "width": 3}, {"kind": "carriageway", "width": 3}]}]}})");
    EXPECT_DOUBLE_EQ(p.road.segments[0].scheme->BandLeftEdge(0), c.firstLeftEdge);
    // Bands follow each other without a gap, so the second starts one width further right: for the
    // middle case at -1.5 + 3 = 1.5.
    EXPECT_DOUBLE_EQ(p.road.segments[0].scheme->BandLeftEdge(1), c.firstLeftEdge + 3.0);
  }
}

// The diagnostic line that reading `text` as p.json gives, or "<no error>".
std::string diagnosticOf(const std::string& text) {
  // The helper is called by its full name because this function has the same name and would
  // otherwise be the one found. The project that is read is dropped, as only the error matters.
  return quillet::test::diagnosticOf([&] { readProjectText("p.json", text); });
}

// A text that reading as p.json refuses: the line the diagnostic names and a part of its message.
struct RefusedText {
  const char* name;
  // Owned text rather than a literal, since many cases are put together from the shared alignment
  // member or from long repeated runs.
  std::string text;
  int line;  // counted by hand in `text`
  const char* message;
};

// If the reader accepts a text, the diagnostic is "<no error>" and both checks fail for that case.
// They are expectations and not assertions, so one bad case does not hide those after it, and the
// trace names the case.
void expectEachRefused(const std::vector<RefusedText>& cases) {
  for (const RefusedText& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string diagnostic = diagnosticOf(c.text);
    EXPECT_EQ(diagnostic.rfind("quillet: p.json:" + std::to_string(c.line) + ": ", 0), 0u) << diagnostic;
    // Only a part of the message has to occur, so the wording around it can change without
    // touching the table.
    EXPECT_NE(diagnostic.find(c.message), std::string::npos) << diagnostic;
  }
}

// A count of zero or less gives an empty text.
std::string repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(ProjectReader, BrokenInputNamesLineAndField) {
  const std::string& alignment = kStraightAlignmentMember;
  expectEachRefused({
      {"both designs", "{\"alignment\": {\"start\": [0, 0], \"jds\": [], \"end\": [1, 0],\n \"elements\": []}}", 1,
       "alignment: give one of"},
      {"LandXML alignment with JDs", "{\"alignment\": {\"landxml\": \"a.xml\",\n \"jds\": []}}", 2,
       "alignment.jds: not with \"landxml\""},
      {"LandXML alignment with a start stake", "{\"alignment\": {\n \"startStake\": 5, \"landxml\": \"a.xml\"}}", 2,
       "alignment.startStake: not with \"landxml\""},
      {"cut factor of zero", "{" + alignment + ",\n \"settings\": {\"earthwork\": {\n \"cutFactor\": 0}}}", 3,
       "settings.earthwork.cutFactor: must be greater than 0"},
      {"negative free haul", "{" + alignment + ",\n \"settings\": {\"earthwork\": {\"freeHaul\": -1}}}", 2,
       "settings.earthwork.freeHaul: must be at least 0"},
      {"empty LandXML path", "{\"alignment\": {\n \"landxml\": \"\"}}", 2, "alignment.landxml: must name a file"},
      {"LandXML path not a text", "{\"alignment\": {\"landxml\":\n 7}}", 2, "alignment.landxml: expected a text"},
      {"profile with points and a file", "{" + alignment + ",\n \"profile\": {\"landxml\": \"a.xml\", \"points\": []}}",
       2, "profile: give either \"points\" or \"landxml\""},
      {"profile file with a misspelt pick",
       "{" + alignment + ",\n \"profile\": {\"landxml\": \"a.xml\",\n \"landxmlName\": \"A\"}}", 3,
       "profile.landxmlName: unknown field"},
      {"no alignment", "{\n}", 1, "the field \"alignment\" is missing"},
      {"unknown field in an array element",
       "{\"alignment\": {\"start\": [0, 0], \"end\": [9, 0], \"jds\": [\n {\"x\": 1, \"y\": 1},\n {\"x\": 2, \"y\": 2, "
       "\"raduis\": 5}]}}",
       3, "alignment.jds[1].raduis: unknown field"},
      {"point with one coordinate", "{\"alignment\": {\"start\": [0],\n \"jds\": [], \"end\": [1, 0]}}", 1,
       "alignment.start: needs exactly 2 coordinates [x, y]"},
      {"profile going back",
       "{" + alignment +
           ",\n \"profile\": {\"points\": [{\"stake\": 10, \"elevation\": 1},\n"
           "  {\"stake\": 5, \"elevation\": 2}]}}",
       3, "profile.points[1]: stake 5 must be greater"},
      {"slope band upside down", "{" + alignment + ",\n \"cutSteps\": {\"minSlope\": 0.4,\n \"maxSlope\": 0.2}}", 3,
       "cutSteps.maxSlope: must not be below minSlope"},
      {"zero step width", "{" + alignment + ",\n \"cutSteps\": {\"stepWidth\": 0}}", 2,
       "cutSteps.stepWidth: must be greater than 0"},
      {"two terrains", "{" + alignment + ",\n \"terrain\": {\"landxml\": \"t.xml\", \"points\": []}}", 2,
       "terrain: give exactly one"},
      {"grid too large",
       "{" + alignment +
           ",\n \"terrain\": {\"grid\": {\"originX\": 0, \"originY\": 0, \"cellX\": 1,\n"
           "  \"columns\": 5000, \"rows\": 10}, \"height\": {}}}",
       3, "terrain.grid.columns: must be at most 4000"},
      {"face naming a missing point",
       "{" + alignment + ",\n \"terrain\": {\"points\": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],\n \"faces\": [[0, 1, 3]]}}",
       3, "terrain.faces[0][2]: must be at most 2"},
      {"unknown band kind",
       "{" + alignment +
           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 100, \"scheme\": \"bands\",\n"
           "  \"bands\": [{\"kind\": \"lane\", \"width\": 3}]}]}}",
       3, "road.segments[0].bands[0].kind: \"lane\" is not one of"},
      {"segment backwards", "{" + alignment + ",\n \"road\": {\"segments\": [\n {\"from\": 50, \"to\": 10}]}}", 3,
       "road.segments[0]: \"to\" must be greater"},
      {"element without kind",
       "{\"alignment\": {\"start\": [0, 0], \"startDirection\": 0, \"elements\": [\n {\"length\": 5}]}}", 2,
       "alignment.elements[0]: the field \"kind\" is missing"},
      {"slope part without height",
       "{" + alignment +
           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 9}],\n \"sides\": {\"left\": {\"fill\": "
           "{\"slopes\": [\n {\"ratio\": 1.5}, {\"ratio\": 2}]}}}}}",
       4, "road.sides.left.fill.slopes[0]: the field \"height\" is missing"},
      {"last slope part with a height",
       "{" + alignment +
           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 9}], \"sides\": {\"right\": {\"cut\": "
           "{\"slopes\": [\n {\"ratio\": 1,\n \"height\": 2}]}}}}}",
       4, "road.sides.right.cut.slopes[0].height: the last slope part runs on to the ground"},
      {"slope parts beside a ratio",
       "{" + alignment +
           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 9}], \"slopes\": {\"fill\": {\n"
           "\"ratio\": 2, \"slopes\": [{\"ratio\": 1}]}}}}",
       3, "road.slopes.fill.ratio: not with \"slopes\""},
      {"ditch where nowhere",
       "{" + alignment +
           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 9,\n \"sides\": {\"left\": {\"ditch\": "
           "{\"where\": \"never\"}}}}]}}",
       3, "road.segments[0].sides.left.ditch.where: \"never\" is not one of"},
      {"ditch grade going back",
       "{" + alignment +
           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 9}], \"sides\": {\"left\": {\"ditch\": "
           "{\"bottom\": [{\"stake\": 5, \"elevation\": 1},\n {\"stake\": 5, \"elevation\": 0}]}}}}}",
       3, "road.sides.left.ditch.bottom[1]: stake 5 must be greater"},
      {"ditch grade of one point",
       "{" + alignment +
           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 9}], \"sides\": {\"left\": {\"ditch\": "
           "{\n\"bottom\": [{\"stake\": 5, \"elevation\": 1}]}}}}}",
       3, "road.sides.left.ditch.bottom: needs at least 2 grade points"},
      {"zero limit",
       "{" + alignment +
           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 9}], \"sides\": {\"right\": {\n"
           "\"limit\": 0}}}}",
       3, "road.sides.right.limit: must be greater than 0"},
      {"pavement layer of no thickness",
       "{" + alignment +
           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 9}], \"pavement\": {\"layers\": [\n"
           "{\"name\": \"base\", \"thickness\": 0}]}}}",
       3, "road.pavement.layers[0].thickness: must be greater than 0"},
      {"pavement layers named alike",
       "{" + alignment +
           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 9}], \"pavement\": {\"layers\": [\n"
           "{\"name\": \"base\", \"thickness\": 0.2},\n {\"name\": \"base\", \"thickness\": 0.3}]}}}",
       4, "road.pavement.layers[1].name: \"base\" names an earlier layer too"},
      {"pavement over an unknown band kind",
       "{" + alignment +
           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 9}], \"pavement\": {\"layers\": "
           "[{\"name\": \"base\", \"thickness\": 0.2}],\n \"bands\": [\"carriageway\", \"lane\"]}}}",
       3, "road.pavement.bands[1]: \"lane\" is not one of"},
      {"negative topsoil",
       "{" + alignment + ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 9}], \"topsoil\": {\n \"depth\": -0.1}}}",
       3, "road.topsoil.depth: must be at least 0"},
      {"fractional integer", "{\"settings\": {\n \"decimals\": 2.5}, " + alignment + "}", 2,
       "settings.decimals: must be a whole number"},
  });
}

TEST(ProjectReader, TextsBeyondTheParserAreInputErrors) {
  const std::string& alignment = kStraightAlignmentMember;
  // The sizes sit right at the limits: 20000 repeats of "1, " and a closing 1 make 20001 stakes,
  // one more than allowed. 1e400 is beyond the largest double, about 1.8e308, and already fails as
  // JSON, while 1e300 is a valid double and has to be caught by the field's own range.
  expectEachRefused({
      {"empty text", "", 1, "not valid JSON"},
      {"root is an array", "[1, 2]", 1, "the file must hold one JSON object"},
      {"number beyond double range", "{" + alignment + ",\n \"settings\": {\"northDirection\": 1e400}}", 2,
       "not valid JSON"},
      // The depth limit is 256 levels with the root object: 255 arrays inside it are within it (and
      // then the wrong type), 256 are one too many, 40000 far too many.
      {"nesting at the depth limit",
       "{" + alignment + ",\n \"name\": " + std::string(255, '[') + std::string(255, ']') + "}", 2,
       "name: expected a text, got an array"},
      {"nesting one level beyond the depth limit",
       "{" + alignment + ",\n \"name\": " + std::string(256, '[') + std::string(256, ']') + "}", 2,
       "nested deeper than 256 levels (the JSON depth limit)"},
      {"nesting far beyond the depth limit",
       "{" + alignment + ",\n \"name\": " + std::string(40000, '[') + std::string(40000, ']') + "}", 2,
       "nested deeper than 256 levels"},
      // Names are compared as the parser decodes them: "decim\u0061ls" is "decimals".
      {"member given twice, once with an escape",
       "{" + alignment + ",\n \"settings\": {\"decimals\": 3,\n \"decim\\u0061ls\": 4}}", 3,
       "settings.decimals: given twice"},
      {"member given twice, once with an escaped first letter",
       "{" + alignment + ",\n \"name\": \"a\", \"settings\": {},\n \"\\u0073ettings\": {}}", 3,
       "settings: given twice"},
      {"section range that runs backwards", "{" + alignment + ",\n \"sections\": {\"from\": 80,\n \"to\": 20}}", 3,
       "sections.to: must not be below \"from\""},
      {"more listed stakes than one run makes",
       "{" + alignment + ",\n \"sections\": {\"stakes\": [" + repeated("1, ", 20000) + "1]}}", 2,
       "sections.stakes: 20001 stakes are more than the limit of 20000 stakes per run"},
      {"extension beyond the terrain extent limit", "{" + alignment + ",\n \"sections\": {\"extension\": 1e300}}", 2,
       "sections.extension: must be at most 10000000"},
      // Checked against the range before it becomes an int: 1e300 does not fit one.
      {"whole number far beyond int", "{" + alignment + ",\n \"settings\": {\"decimals\": 1e300}}", 2,
       "settings.decimals: must be at most 12 (got 1e+300)"},
      {"negative count", "{" + alignment + ",\n \"settings\": {\"decimals\": -1e300}}", 2,
       "settings.decimals: must be at least 0 (got -1e+300)"},
  });
}

// Qt 5.15's JSON parser loses the first value of a member given twice when the values are objects
// or arrays that hold something, so the reader refuses the duplicate before the parser sees the
// text; under LeakSanitizer this test shows whether it still does.
TEST(ProjectReader, MemberGivenTwiceIsRejectedWithoutLoss) {
  const std::string text = "{" + kStraightAlignmentMember +
                           ",\n \"road\": {\"segments\": [{\"from\": 0, \"to\": 1}]},\n" +
                           " \"road\": {\"segments\": [{\"from\": 0, \"to\": 1}]}}";
  expectEachRefused({{"road given twice", text, 3, "road: given twice"}});
}

// A misspelt required field is both unknown and missing. When a known name is close, the unknown
// one is reported at its own line, here 2, instead of the missing one at the line of the object;
// with "z" for "x" nothing counts as close and the missing field is reported.
TEST(ProjectReader, MisspeltFieldsAreNamedWithTheClosestKnownOne) {
  const std::string& alignment = kStraightAlignmentMember;
  struct Case {
    const char* name;
    std::string text;
    int line;             // counted by hand in `text`
    std::string message;  // the whole message after "p.json:LINE: "
  } cases[] = {
      {"required field with two letters swapped",
       "{\n \"alignmnet\": {\"start\": [0, 0], \"jds\": [], \"end\": [100, 0]}}", 2,
       "alignmnet: unknown field; did you mean \"alignment\"?"},
      {"optional field",
       "{\"alignment\": {\"start\": [0, 0], \"end\": [9, 0], \"jds\": [\n {\"x\": 1, \"y\": 1, \"raduis\": 5}]}}", 2,
       "alignment.jds[0].raduis: unknown field; did you mean \"radius\"?"},
      {"wrong case", "{" + alignment + ",\n \"Profile\": {\"points\": []}}", 2,
       "Profile: unknown field; did you mean \"profile\"?"},
      {"nothing close", "{" + alignment + ",\n \"colour\": 1}", 2, "colour: unknown field"},
      // One letter apart, but one-letter names are no slip of each other: "x" is simply missing.
      {"short names", "{\"alignment\": {\"start\": [0, 0], \"end\": [9, 0], \"jds\": [\n {\"z\": 1, \"y\": 1}]}}", 2,
       "alignment.jds[0]: the field \"x\" is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string diagnostic = diagnosticOf(c.text);
    // The whole text is compared, unlike in expectEachRefused: the "colour" case must end after
    // "unknown field", and a search for a part would still pass if a wrong suggestion followed.
    EXPECT_EQ(diagnostic, "quillet: p.json:" + std::to_string(c.line) + ": " + c.message);
  }
}

}  // namespace
