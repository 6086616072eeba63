// Tests of the surface blocks read straight from a file's bytes: what they give is what the XML
// reader's path gives for the same surface, values, lines and messages alike.
#include "builders/BuilderErrors.h"
#include "builders/LandXmlParser.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

using namespace quillet::builders::landxml;
using quillet::builders::BuildError;

Document parseBytes(const std::string& text) {
  QByteArray bytes = QByteArray::fromStdString(text);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return parseLandXml(buffer, QStringLiteral("test.xml"));
}

std::string errorOf(const std::string& text) {
  try {
    parseBytes(text);
  } catch (const BuildError& error) {
    return error.what();
  }
  return "no error";
}

// A file whose `surfaces` start on line 3.
std::string fileWith(const std::string& surfaces) {
  return "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
         "<Surfaces>" +
         surfaces + "</Surfaces>\n</LandXML>\n";
}

std::string surface(const std::string& name, const std::string& definition) {
  return "<Surface name=\"" + name + "\"><Definition surfType=\"TIN\">" + definition + "</Definition></Surface>";
}

// Numbers as exporters and people write them: fixed decimals, shortest round trip, exponents,
// integers, signs, leading and trailing points.
std::string numberText(std::mt19937_64& random, int kind) {
  std::uniform_real_distribution<double> coordinate(-1e7, 1e7);
  char text[64];
  switch (kind % 6) {
    case 0:
      std::snprintf(text, sizeof text, "%.6f", coordinate(random));
      break;
    case 1:
      std::snprintf(text, sizeof text, "%.17g", coordinate(random));
      break;
    case 2:
      std::snprintf(text, sizeof text, "%.12e", coordinate(random) * 1e-9);
      break;
    case 3:
      std::snprintf(text, sizeof text, "%lld", static_cast<long long>(random() % 1000000) - 500000);
      break;
    case 4:
      std::snprintf(text, sizeof text, ".%06u", static_cast<unsigned>(random() % 1000000));
      break;
    default:
      std::snprintf(text, sizeof text, "-%u.", static_cast<unsigned>(random() % 100000));
      break;
  }
  return text;
}

// The same surface written as exporters write it, and with a comment at the start of each block,
// which leaves the blocks to the XML reader.
struct TwoForms {
  std::string plain;
  std::string commented;
};

TwoForms randomSurface(unsigned seed, int points) {
  std::mt19937_64 random(seed);
  std::string pnts, faces;
  for (int i = 0; i < points; ++i) {
    pnts += "\r\n  <P id=\"" + std::to_string(3 * i + 1) + "\">" + numberText(random, i) + " " +
            numberText(random, i + 1) + "\t" + numberText(random, i + 2) + "</P>";
  }
  for (int i = 0; i + 2 < points; ++i) {
    const std::string invisible = i % 7 == 0 ? " i=\"1\"" : i % 5 == 0 ? " n=\"0 1 2\" i=\"0\"" : "";
    faces += "\n  <F" + invisible + ">" + std::to_string(3 * i + 1) + " " + std::to_string(3 * i + 4) + "\n" +
             std::to_string(3 * i + 7) + "</F>";
  }
  const auto form = [&](const std::string& comment) {
    return fileWith(surface("S", "<Pnts>" + comment + pnts + "\n</Pnts><Faces>" + comment + faces + "</Faces>"));
  };
  return {form(""), form("<!-- left to the XML reader -->")};
}

std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

bool sameBits(double a, double b) { return bitsOf(a) == bitsOf(b); }

TEST(LandXmlSurfaceBlocks, GiveTheValuesAndLinesTheXmlPathGives) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const TwoForms forms = randomSurface(seed, 2000);
    const Document plain = parseBytes(forms.plain);
    const Document commented = parseBytes(forms.commented);
    ASSERT_EQ(plain.surfaces.size(), 1u);
    ASSERT_EQ(commented.surfaces.size(), 1u);
    const Surface& a = plain.surfaces[0];
    const Surface& b = commented.surfaces[0];
    ASSERT_EQ(a.points.size(), 2000u);
    ASSERT_EQ(b.points.size(), 2000u);
    for (std::size_t i = 0; i < a.points.size(); ++i) {
      SCOPED_TRACE("point " + std::to_string(i));
      EXPECT_EQ(a.points[i].id, b.points[i].id);
      EXPECT_TRUE(sameBits(a.points[i].x, b.points[i].x) && sameBits(a.points[i].y, b.points[i].y) &&
                  sameBits(a.points[i].z, b.points[i].z));
      EXPECT_EQ(a.points[i].line, b.points[i].line);
    }
    ASSERT_EQ(a.faces.size(), 1998u);
    ASSERT_EQ(b.faces.size(), 1998u);
    for (std::size_t i = 0; i < a.faces.size(); ++i) {
      EXPECT_EQ(a.faces[i].ids, b.faces[i].ids);
      EXPECT_EQ(a.faces[i].invisible, b.faces[i].invisible);
      EXPECT_EQ(a.faces[i].line, b.faces[i].line);
    }
  }
  // By hand: the block starts on line 3, its points on lines 4 to 6, the first face on line 8.
  const Document plain = parseBytes(randomSurface(1, 3).plain);
  EXPECT_EQ(plain.surfaces[0].points[0].line, 4);
  EXPECT_EQ(plain.surfaces[0].faces[0].line, 8);
  EXPECT_TRUE(plain.surfaces[0].faces[0].invisible);
}

// Blocks that the XML reader never reads as a surface's (in a comment, in an element of another
// namespace, in an element that is skipped) give no points; blocks side by side on one line each
// give their own.
TEST(LandXmlSurfaceBlocks, GiveOnlyTheBlocksThatTheSurfacesHold) {
  const std::string hidden =
      "<!--\n<Pnts><P id=\"9\">9 9 9</P></Pnts>\n-->"
      "<Other xmlns=\"urn:other\"><Pnts><P id=\"8\">8 8 8</P></Pnts></Other>"
      "<Feature><Pnts><P id=\"7\">7 7 7</P></Pnts></Feature>";
  const Document doc =
      parseBytes(fileWith(surface("A", hidden + "<Pnts><P id=\"1\">1 2 3</P></Pnts><Faces><F>1 1 1</F></Faces>") +
                          surface("B", "<Pnts><P id=\"2\">4 5 6</P><P id=\"3\">7 8 9</P></Pnts>") + "\n" +
                          surface("C", "<Pnts>\n<P id=\"4\">1 1 1</P></Pnts><Pnts><P id=\"5\">2 2 2</P></Pnts>")));
  ASSERT_EQ(doc.surfaces.size(), 3u);
  ASSERT_EQ(doc.surfaces[0].points.size(), 1u);
  EXPECT_EQ(doc.surfaces[0].points[0].id, 1);
  EXPECT_EQ(doc.surfaces[0].points[0].line, 5);
  ASSERT_EQ(doc.surfaces[0].faces.size(), 1u);
  ASSERT_EQ(doc.surfaces[1].points.size(), 2u);
  EXPECT_EQ(doc.surfaces[1].points[1].id, 3);
  EXPECT_DOUBLE_EQ(doc.surfaces[1].points[1].x, 8.0);
  ASSERT_EQ(doc.surfaces[2].points.size(), 2u);
  EXPECT_EQ(doc.surfaces[2].points[0].line, 7);
  EXPECT_EQ(doc.surfaces[2].points[1].line, 7);
}

// Whatever is wrong inside a block, or after one, is reported at the line where it stands.
TEST(LandXmlSurfaceBlocks, LeaveFaultsToTheXmlPathAndKeepTheLinesAfterThem) {
  struct Case {
    const char* name;
    std::string definition;  // starts on line 3
    std::string expected;
  };
  const std::string points = "<Pnts>\n<P id=\"1\">0 0 0</P>\n<P id=\"2\">0 1 0</P>\r\n<P id=\"3\">1 0 0</P>\n</Pnts>\n";
  const Case cases[] = {
      {"attribute given twice", points + "<Faces><F i=\"1\" i=\"1\">1 2 3</F></Faces>",
       "test.xml:8: XML: Attribute 'i' redefined."},
      {"fourth value", "<Pnts>\n\n<P id=\"1\">0 0 0 0</P></Pnts>",
       "test.xml:5: P: expected northing, easting and elevation, found 4 values"},
      {"number beyond range", "<Pnts>\n<P id=\"1\">0 1e307 0</P></Pnts>",
       "test.xml:4: P: number out of range \"1e307\""},
      {"id beyond 64 bits", points + "<Faces>\n<F>1 2 9223372036854775808</F></Faces>",
       "test.xml:9: F: malformed point id \"9223372036854775808\""},
      {"face naming no point after the blocks", points + "<Faces>\n<F>1 2 3</F>\n\n<F>1 2 4</F></Faces>",
       "test.xml:11: F: names point 4, which the surface does not have"},
      {"fault after the blocks", points + "<Faces><F>1 2 3</F></Faces>\n</Definition><Definition surfType=\"grid\">",
       "test.xml:9: Definition: surfType \"grid\" is not supported, only TIN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorOf(fileWith(surface("S", c.definition))), c.expected) << c.name;
  }
}

}  // namespace
