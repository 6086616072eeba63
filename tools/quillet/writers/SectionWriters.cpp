// Measured sections as JSON (the shape `quillet areas` reads back) and as CSV (one row each).
#include "writers/SectionWriters.h"

#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

std::string pointList(const std::vector<CRdVec2d>& points) {
  std::string out = "[";
  for (std::size_t i = 0; i < points.size(); ++i)
    out += (i ? ", [" : "[") + shortestNumber(static_cast<float>(points[i].x)) + ", " +
           shortestNumber(static_cast<float>(points[i].y)) + "]";
  return out + "]";
}

std::string lineList(const std::vector<SectionRecord::Line>& lines) {
  std::string out = "[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SectionRecord::Line& l = lines[i];
    out += std::string(i ? ",\n    " : "\n    ") + "{\"from\": " + std::to_string(l.from) +
           ", \"to\": " + std::to_string(l.to) + ", \"codes\": [";
    for (std::size_t c = 0; c < l.codes.size(); ++c) out += (c ? ", " : "") + std::to_string(l.codes[c]);
    out += "]}";
  }
  return out + "]";
}

// {"topsoil": 12.5, "surface": 0.3}: the section's own quantities by name, in their order.
std::string quantityObject(const std::vector<SectionQuantity>& quantities) {
  std::string out = "{";
  for (std::size_t i = 0; i < quantities.size(); ++i)
    out += (i ? ", " : "") + jsonString(quantities[i].name) + ": " +
           shortestNumber(static_cast<float>(quantities[i].area));
  return out + "}";
}

}  // namespace

std::string sectionsJson(const std::vector<SectionRecord>& sections) {
  std::string out = "{\"sections\": [";
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const SectionRecord& s = sections[i];
    out += std::string(i ? ",\n" : "\n") + " {\"stake\": " + shortestNumber(s.stake) +
           ", \"centerElevation\": " + shortestNumber(static_cast<float>(s.centerElevation)) +
           ",\n  \"fill\": " + shortestNumber(s.fill) + ", \"cut\": " + shortestNumber(s.cut) +
           ", \"cutStepArea\": " + shortestNumber(s.cutStepArea) +
           ", \"measured\": " + (s.measured ? "true" : "false") + ",\n  \"status\": \"" + statusText(s.status) +
           "\", \"problem\": " + jsonString(s.problem) + ",\n  \"quantities\": " + quantityObject(s.quantities) +
           ",\n  \"points\": " + pointList(s.points) + ",\n  \"lines\": " + lineList(s.lines) +
           ",\n  \"ground\": " + pointList(s.ground) + "}";
  }
  return out + "\n]}\n";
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
