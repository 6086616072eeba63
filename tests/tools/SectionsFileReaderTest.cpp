// Reading a JSON sections file back into host sections: values the host stores in a narrower type
// than the file's numbers.
#include "readers/SectionsFileReader.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <string>

#include "ToolTestSupport.h"

namespace {

// The centre elevation is a float on the host like the points: one beyond float range is refused
// like them (stored, it would become infinite and be written back as null).
TEST(SectionsFileReader, CentreElevationBeyondFloatRangeIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string file = quillet::test::writeFile(
      dir, "s.json",
      "{\"sections\": [\n {\"stake\": 10, \"centerElevation\": 1e300, \"points\": [[-5, 2], [5, 2]],\n"
      "  \"lines\": [{\"from\": 0, \"to\": 1, \"codes\": [19]}], \"ground\": [[-10, 0], [10, 0]]}]}");
  const std::string diagnostic = quillet::test::diagnosticOf([&] { quillet::cli::readSectionsFile(file); });
  EXPECT_NE(diagnostic.find(":2: sections[0].centerElevation: must be at most"), std::string::npos) << diagnostic;
}

}  // namespace
