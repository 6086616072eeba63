// Reads a JSON sections file (the shape `quillet sections --format json` writes) into host sections.
#include "readers/SectionsFileReader.h"

#include <limits>
#include <vector>

#include "PavixCore/StandinSectionCapacity.h"
#include "builders/InputLimits.h"
#include "commands/ProjectLoader.h"
#include "model/SectionRecord.h"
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

struct FileLine {
  int from = 0;
  int to = 0;
  std::vector<ISectionLine::ECode> codes;
};

FileLine readLine(const JsonArrayReader& lines, int index, int pointCount) {
  JsonObjectReader line = lines.object(index);
  const int maxIndex = pointCount - 1;
  if (maxIndex < 0) lines.fail(index, "a line needs points, and this section has none");
  FileLine read;
  read.from = line.integer("from", -1, 0, maxIndex);
  read.to = line.integer("to", -1, 0, maxIndex);
  if (!line.has("from") || !line.has("to")) lines.fail(index, "a line needs \"from\" and \"to\"");
  JsonArrayReader codes = line.array("codes");
  if (codes.size() < 1 || codes.size() > 4) codes.failWhole("needs 1 to 4 codes");
  for (int c = 0; c < codes.size(); ++c)
    read.codes.push_back(static_cast<ISectionLine::ECode>(codes.integer(c, 0, 255)));
  line.finish();
  return read;
}

// The lines as the file gives them; without their ground code when `withGround` is false (a line
// that carried only that code is left out).
void addLines(pavix::CRBSection& section, const std::vector<FileLine>& lines, bool withGround) {
  for (const FileLine& line : lines) {
    std::vector<ISectionLine::ECode> codes;
    for (const ISectionLine::ECode c : line.codes)
      if (withGround || c != ISectionLine::GroundLine) codes.push_back(c);
    if (!codes.empty()) addLine(section, line.from, line.to, codes);
  }
}

// The ground comes from "ground" when the section has one, otherwise from its code-36 lines, never
// from both: code-36 lines that chain to exactly the "ground" points (what `quillet sections`
// writes) are that same ground line and stay as they are; others give way to "ground".
pavix::CRBSection readSection(JsonObjectReader& s) {
  pavix::CRBSection section(s.number("stake", 0.0));
  const float centre = static_cast<float>(s.number("centerElevation", 0.0, floatRange()));
  if (!s.has("points") && !s.has("ground")) s.failWhole("a section needs \"points\" or \"ground\"");
  std::vector<FileLine> lines;
  if (s.has("points")) {
    const JsonArrayReader points = s.array("points");
    points.requireAtMost(builders::kMaxSectionPoints, "points", "section");
    for (int i = 0; i < points.size(); ++i) section.GetPoints().push_back(sectionPoint(points, i));
    if (s.has("lines")) {
      const JsonArrayReader list = s.array("lines");
      for (int i = 0; i < list.size(); ++i) lines.push_back(readLine(list, i, points.size()));
    }
  }
  pavix::standin::reserveLines(section, lines.size());
  addLines(section, lines, true);
  if (s.has("ground")) {
    const JsonArrayReader list = s.array("ground");
    list.requireAtMost(builders::kMaxSectionPoints, "points", "ground line");
    std::vector<pavix::SectionPoint> ground;
    ground.reserve(static_cast<std::size_t>(list.size()));
    for (int i = 0; i < list.size(); ++i) ground.push_back(sectionPoint(list, i));
    std::vector<CRdVec2d> given;
    given.reserve(ground.size());
    for (const pavix::SectionPoint& p : ground) given.emplace_back(p.x, p.y);
    std::vector<CRdVec2d> fromLines;
    section.GetSurfaceLine(fromLines);
    if (fromLines != given) {
      pavix::CRBSection withoutGround(section.Stake());
      withoutGround.GetPoints() = section.GetPoints();
      withoutGround.GetPoints().reserve(withoutGround.GetPoints().size() + 2 * ground.size());
      pavix::standin::reserveLines(withoutGround, lines.size() + ground.size());
      addLines(withoutGround, lines, false);
      for (std::size_t i = 1; i < ground.size(); ++i)
        withoutGround.AddLine(ground[i - 1], ground[i], {ISectionLine::GroundLine});
      section = withoutGround;
    }
  }
  section.SetCenterElevation(centre);
  return section;
}

std::vector<SectionQuantity> readQuantities(JsonObjectReader& s) {
  std::vector<SectionQuantity> quantities;
  s.optionalObject("quantities", [&](JsonObjectReader& q) {
    for (const std::string& name : q.keys()) quantities.push_back({name, q.number(name.c_str(), 0.0, floatRange())});
  });
  return quantities;
}

}  // namespace

SectionsFile readSectionsFile(const std::string& file) {
  const auto source = JsonSource::load(file);
  JsonObjectReader root(source, source->root(), "");
  const JsonArrayReader list = root.array("sections");
  list.requireAtMost(kMaxStakes, "sections", "file");
  SectionsFile read;
  const auto count = static_cast<std::size_t>(list.size());
  read.sections.reserve(count);
  read.skipped.reserve(count);
  read.quantities.reserve(count);
  for (int i = 0; i < list.size(); ++i) {
    JsonObjectReader s = list.object(i);
    if (s.isText("status") && s.text("status", "") == statusText(SectionStatus::Skipped)) {
      read.sections.emplace_back(s.number("stake", 0.0));
      read.skipped.push_back(s.text("problem", ""));
      read.quantities.emplace_back();
      continue;
    }
    read.sections.push_back(readSection(s));
    read.skipped.push_back(std::nullopt);
    read.quantities.push_back(readQuantities(s));
  }
  return read;
}

}  // namespace quillet::cli
