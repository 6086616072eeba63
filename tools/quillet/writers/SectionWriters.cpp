// Measured sections as JSON (the shape `quillet areas` reads back) and as CSV (one row each).
#include "writers/SectionWriters.h"

#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// The writer appends to one text: a section of a few hundred points is thousands of numbers, and
// a text made per number and joined would cost more than writing them.

void appendPointList(std::string& out, const std::vector<CRdVec2d>& points) {
  out += '[';
  for (std::size_t i = 0; i < points.size(); ++i) {
    out += i ? ", [" : "[";
    appendShortest(out, static_cast<float>(points[i].x));
    out += ", ";
    appendShortest(out, static_cast<float>(points[i].y));
    out += ']';
  }
  out += ']';
}

void appendLineList(std::string& out, const std::vector<SectionRecord::Line>& lines) {
  out += '[';
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SectionRecord::Line& l = lines[i];
    out += i ? ",\n    {\"from\": " : "\n    {\"from\": ";
    appendInteger(out, l.from);
    out += ", \"to\": ";
    appendInteger(out, l.to);
    out += ", \"codes\": [";
    for (std::size_t c = 0; c < l.codes.size(); ++c) {
      if (c) out += ", ";
      appendInteger(out, l.codes[c]);
    }
    out += "]}";
  }
  out += ']';
}

// {"topsoil": 12.5, "surface": 0.3}: the section's own quantities by name, in their order.
void appendQuantityObject(std::string& out, const std::vector<SectionQuantity>& quantities) {
  out += '{';
  for (std::size_t i = 0; i < quantities.size(); ++i) {
    if (i) out += ", ";
    appendJsonString(out, quantities[i].name);
    out += ": ";
    appendShortest(out, static_cast<float>(quantities[i].area));
  }
  out += '}';
}

void appendSection(std::string& out, const SectionRecord& s) {
  out += " {\"stake\": ";
  appendShortest(out, s.stake);
  out += ", \"centerElevation\": ";
  appendShortest(out, static_cast<float>(s.centerElevation));
  out += ",\n  \"fill\": ";
  appendShortest(out, s.fill);
  out += ", \"cut\": ";
  appendShortest(out, s.cut);
  out += ", \"cutStepArea\": ";
  appendShortest(out, s.cutStepArea);
  out += s.measured ? ", \"measured\": true" : ", \"measured\": false";
  out += ",\n  \"status\": \"";
  out += statusText(s.status);
  out += "\", \"problem\": ";
  appendJsonString(out, s.problem);
  out += ",\n  \"quantities\": ";
  appendQuantityObject(out, s.quantities);
  out += ",\n  \"points\": ";
  appendPointList(out, s.points);
  out += ",\n  \"lines\": ";
  appendLineList(out, s.lines);
  out += ",\n  \"ground\": ";
  appendPointList(out, s.ground);
  out += '}';
}

// About the length of the text: room taken once instead of the text growing step by step.
std::size_t textSizeGuess(const std::vector<SectionRecord>& sections) {
  std::size_t size = 16;
  for (const SectionRecord& s : sections)
    size +=
        200 + s.problem.size() + 24 * (s.points.size() + s.ground.size() + s.quantities.size()) + 48 * s.lines.size();
  return size;
}

}  // namespace

std::string sectionsJson(const std::vector<SectionRecord>& sections) {
  std::string out;
  out.reserve(textSizeGuess(sections));
  out += "{\"sections\": [";
  for (std::size_t i = 0; i < sections.size(); ++i) {
    out += i ? ",\n" : "\n";
    appendSection(out, sections[i]);
  }
  out += "\n]}\n";
  return out;
}

std::string sectionsCsv(const std::vector<SectionRecord>& sections, const std::vector<std::string>& stations) {
  std::string out = "stake,station,centerElevation,fill,cut,cutStepArea,measured,status,problem";
  const std::size_t quantities = sections.empty() ? 0 : sections.front().quantities.size();
  for (std::size_t i = 0; i < quantities; ++i) out += "," + csvCell(sections.front().quantities[i].name);
  out += "\n";
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const SectionRecord& s = sections[i];
    out += shortestNumber(s.stake) + "," + (i < stations.size() ? stations[i] : std::string()) + "," +
           shortestNumber(static_cast<float>(s.centerElevation)) + "," + shortestNumber(s.fill) + "," +
           shortestNumber(s.cut) + "," + shortestNumber(s.cutStepArea) + "," + (s.measured ? "true" : "false") + "," +
           statusText(s.status) + "," + csvCell(s.problem);
    for (std::size_t k = 0; k < quantities; ++k)
      out +=
          "," + (k < s.quantities.size() ? shortestNumber(static_cast<float>(s.quantities[k].area)) : std::string("0"));
    out += "\n";
  }
  return out;
}

}  // namespace quillet::cli
