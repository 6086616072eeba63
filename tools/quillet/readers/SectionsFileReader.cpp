// Reads a JSON sections file (the shape `quillet sections --format json` writes) into host sections.
#include "readers/SectionsFileReader.h"

#include <limits>
#include <vector>

#include "builders/InputLimits.h"
#include "commands/ProjectLoader.h"
#include "readers/JsonInput.h"

namespace quillet::cli {

namespace {

using pavix::ISectionLine;

// Section points and the centre elevation are floats on the host: a value beyond float range
// cannot be stored.
NumberRange floatRange() {
  return NumberRange::between(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

pavix::SectionPoint sectionPoint(const JsonArrayReader& list, int index) {
  const JsonArrayReader pair = list.array(index);
  pair.requireSize(2, "coordinates [x, y]");
  const double x = pair.number(0, floatRange());
  const double y = pair.number(1, floatRange());
  return {static_cast<float>(x), static_cast<float>(y)};
}

// AddLineByIndex takes its codes as an initializer list, so each count gets its own call.
void addLine(pavix::CRBSection& section, int from, int to, const std::vector<ISectionLine::ECode>& c) {
  switch (c.size()) {
    case 1: section.AddLineByIndex(from, to, {c[0]}); break;
    case 2: section.AddLineByIndex(from, to, {c[0], c[1]}); break;
    case 3: section.AddLineByIndex(from, to, {c[0], c[1], c[2]}); break;
    default: section.AddLineByIndex(from, to, {c[0], c[1], c[2], c[3]}); break;
  }
}

// `groundGiven`: the section has its ground in "ground", so code 36 on a line is left out (a line
// with no other code is not added), and the ground is not read twice.
void readLine(const JsonArrayReader& lines, int index, int pointCount, bool groundGiven, pavix::CRBSection& section) {
  JsonObjectReader line = lines.object(index);
  const int maxIndex = pointCount - 1;
  if (maxIndex < 0) lines.fail(index, "a line needs points, and this section has none");
  const int from = line.integer("from", -1, 0, maxIndex);
  const int to = line.integer("to", -1, 0, maxIndex);
  if (!line.has("from") || !line.has("to")) lines.fail(index, "a line needs \"from\" and \"to\"");
  JsonArrayReader codes = line.array("codes");
  if (codes.size() < 1 || codes.size() > 4) codes.failWhole("needs 1 to 4 codes");
  std::vector<ISectionLine::ECode> list;
  for (int c = 0; c < codes.size(); ++c) {
    const auto code = static_cast<ISectionLine::ECode>(codes.integer(c, 0, 255));
    if (!(groundGiven && code == ISectionLine::GroundLine)) list.push_back(code);
  }
  line.finish();
  if (!list.empty()) addLine(section, from, to, list);
}

pavix::CRBSection readSection(JsonObjectReader& s) {
  pavix::CRBSection section(s.number("stake", 0.0));
  section.SetCenterElevation(static_cast<float>(s.number("centerElevation", 0.0, floatRange())));
  if (!s.has("points") && !s.has("ground")) s.source().fail(s.path(), "a section needs \"points\" or \"ground\"");
  if (s.has("points")) {
    const JsonArrayReader points = s.array("points");
    points.requireAtMost(builders::kMaxSectionPoints, "points", "section");
    for (int i = 0; i < points.size(); ++i) section.GetPoints().push_back(sectionPoint(points, i));
    if (s.has("lines")) {
      const JsonArrayReader lines = s.array("lines");
      for (int i = 0; i < lines.size(); ++i) readLine(lines, i, points.size(), s.has("ground"), section);
    }
  }
  if (s.has("ground")) {
    const JsonArrayReader ground = s.array("ground");
    ground.requireAtMost(builders::kMaxSectionPoints, "points", "ground line");
    for (int i = 1; i < ground.size(); ++i)
      section.AddLine(sectionPoint(ground, i - 1), sectionPoint(ground, i), {ISectionLine::GroundLine});
  }
  return section;
}

}  // namespace

pavix::CRBSectionArr readSectionsFile(const std::string& file) {
  const auto source = JsonSource::load(file);
  JsonObjectReader root(source, source->root(), "");
  const JsonArrayReader list = root.array("sections");
  list.requireAtMost(kMaxStakes, "sections", "file");
  pavix::CRBSectionArr sections;
  for (int i = 0; i < list.size(); ++i) {
    JsonObjectReader s = list.object(i);
    sections.push_back(readSection(s));
  }
  return sections;
}

}  // namespace quillet::cli
