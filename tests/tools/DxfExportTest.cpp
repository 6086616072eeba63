// The DXF writer's groups and `quillet export --format dxf`'s parts and options. The samples are
// read back by an independent reader in dxf/audit_dxf_export.py.
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "ToolTestSupport.h"
#include "writers/DxfWriter.h"

namespace {

using quillet::cli::DxfWriter;
using quillet::test::readFile;
using quillet::test::runCli;
using quillet::test::writeFile;

// The entities section of a document: what lies between "ENTITIES" and its "ENDSEC".
std::string entitiesOf(const std::string& document) {
  const std::size_t from = document.find("ENTITIES\n");
  return document.substr(from, document.find("ENDSEC", from) - from);
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(DxfWriter, GroupsAsTheReferenceGivesThem) {
  DxfWriter dxf;
  dxf.layer("A", 5);
  // A half circle from (0, 0) to (2, 0) counter-clockwise: bulge tan(180 deg / 4) = 1.
  dxf.polyline("A", {{0.0, 0.0}, {2.0, 0.0}}, {1.0});
  dxf.text("A", {1.0, 2.0}, 0.5, "12 m\u00b2", DxfWriter::Align::Centre);
  const std::string document = dxf.document();
  const std::string entities = entitiesOf(document);
  EXPECT_NE(entities.find("0\nPOLYLINE\n8\nA\n66\n1\n"), std::string::npos);
  EXPECT_NE(entities.find("0\nVERTEX\n8\nA\n10\n0.000000\n20\n0.000000\n30\n0.000000\n42\n1.000000\n"),
            std::string::npos);
  EXPECT_NE(entities.find("0\nSEQEND\n8\nA\n"), std::string::npos);
  // Text beyond ASCII in the \U+XXXX form; centred text placed by its alignment point.
  EXPECT_NE(entities.find("1\n12 m\\U+00B2\n72\n1\n11\n1.000000\n21\n2.000000\n"), std::string::npos);
  EXPECT_NE(document.find("9\n$ACADVER\n1\nAC1009\n"), std::string::npos);
  EXPECT_NE(document.find("0\nLAYER\n2\nA\n70\n0\n62\n5\n6\nCONTINUOUS\n"), std::string::npos);
  // The extents cover the points and the text.
  EXPECT_NE(document.find("9\n$EXTMAX\n10\n2.000000\n20\n2.000000\n"), std::string::npos);
  EXPECT_THROW(dxf.line("B", {0.0, 0.0}, {1.0, 1.0}), std::logic_error);
}

const std::string kFlatFill = std::string("{") + quillet::test::kFlatFillMembers + "}";

TEST(DxfExport, SheetsLabelWhatTheSectionsAre) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "flat.json", kFlatFill);
  const std::string file = dir.filePath("flat.dxf").toStdString();
  ASSERT_EQ(runCli({"export", project, "--format", "dxf", "--out", file}).code, 0);
  const std::string entities = entitiesOf(readFile(file));
  // Three sections: 0, 20 and 40 m, each in its frame with its station and 13.5 m2 of fill.
  EXPECT_EQ(count(entities, "8\nSECTION-OUTLINE\n66\n1\n"), 3u);
  for (const char* station : {"1\nK0+000.000\n", "1\nK0+020.000\n", "1\nK0+040.000\n"})
    EXPECT_NE(entities.find(station), std::string::npos);
  EXPECT_EQ(count(entities, "1\nfill 13.50 m\\U+00B2  cut 0.00 m\\U+00B2\n"), 3u);
  // The fill slopes of 1:1.5 on both sides of each section, and the catch points 7.5 m out, 1 m
  // below the 101 m grade line (6 m of road, then 1.5 m of slope).
  EXPECT_EQ(count(entities, "1\n1:1.50\n"), 6u);
  EXPECT_EQ(count(entities, "1\n-7.50 / 100.00\n"), 3u);
  EXPECT_EQ(count(entities, "1\n7.50 / 100.00\n"), 3u);
  EXPECT_NE(entities.find("vertical exaggeration 10:1"), std::string::npos);
}

TEST(DxfExport, PartsLeftOutAndOptionsOfTheOtherFormat) {
  QTemporaryDir dir;
  const std::string project = writeFile(dir, "flat.json", kFlatFill);
  const std::string file = dir.filePath("out.dxf").toStdString();
  struct Case {
    const char* flag;
    const char* absentLayer;
    const char* keptLayer;
  };
  const Case cases[] = {{"--no-plan", "PLAN-ALIGNMENT", "SECTION-OUTLINE"},
                        {"--no-profile", "PROFILE-GRID", "PLAN-ALIGNMENT"},
                        {"--no-sheets", "SECTION-OUTLINE", "PROFILE-DESIGN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    ASSERT_EQ(runCli({"export", project, "--format", "dxf", "--out", file, c.flag}).code, 0);
    const std::string entities = entitiesOf(readFile(file));
    EXPECT_EQ(entities.find(std::string("8\n") + c.absentLayer + "\n"), std::string::npos);
    EXPECT_NE(entities.find(std::string("8\n") + c.keptLayer + "\n"), std::string::npos);
  }
  for (const char* flag : {"--no-terrain", "--no-sections"}) {
    const auto r = runCli({"export", project, "--format", "dxf", "--out", file, flag});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(flag), std::string::npos) << r.err;
  }
  EXPECT_EQ(runCli({"export", project, "--format", "landxml", "--out", file, "--no-sheets"}).code, 2);
}

}  // namespace
