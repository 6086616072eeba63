// Whether a measured section is whole: an outline, a ground line, and ground reaching its catch points.
#include "model/SectionCoverage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// Compares how far a record's outline and its ground line reach sideways, and writes the verdict
// back into the record. A missing outline or ground ends the judgement with that single reason;
// otherwise the reasons are gathered and joined. The record's geometry and measured flag must be
// filled in beforehand.
constexpr int kOutlineCode = 19;

struct Span {
  double left = 0.0;
  double right = 0.0;
};

Span outlineSpan(const SectionRecord& record) {
  // Starts inverted so that the first line sets both ends; coverageProblems has already ruled out
  // a record without outline lines.
  Span span{1e300, -1e300};
  for (const auto& [a, b] : record.linesWithCode(kOutlineCode)) {
    span.left = std::min({span.left, a.x, b.x});
    span.right = std::max({span.right, a.x, b.x});
  }
  return span;
}

Span groundSpan(const SectionRecord& record) {
  // Reads the first point at once, so the ground must not be empty.
  Span span{record.ground.front().x, record.ground.front().x};
  for (const CRdVec2d& p : record.ground) {
    span.left = std::min(span.left, p.x);
    span.right = std::max(span.right, p.x);
  }
  return span;
}

std::string groundEndsText(double groundEnd, const char* side, double catchPoint) {
  return "the ground ends at offset " + fixedNumber(groundEnd, 3) + " on the " + side +
         ", short of the catch point at " + fixedNumber(catchPoint, 3);
}

std::vector<std::string> coverageProblems(const SectionRecord& record) {
  if (record.linesWithCode(kOutlineCode).empty()) return {"no earthwork outline"};
  if (record.ground.empty()) return {"no ground line: no terrain under the section"};
  std::vector<std::string> problems;
  if (!record.measured) problems.push_back("not measured");
  const Span outline = outlineSpan(record);
  const Span ground = groundSpan(record);
  // For an outline starting at -12, ground from -11.9995 passes and ground from -11.5 is reported.
  if (ground.left > outline.left + kCatchPointTolerance)
    problems.push_back(groundEndsText(ground.left, "left", outline.left));
  if (ground.right < outline.right - kCatchPointTolerance)
    problems.push_back(groundEndsText(ground.right, "right", outline.right));
  return problems;
}

}  // namespace

void checkCoverage(SectionRecord& record) {
  const std::vector<std::string> problems = coverageProblems(record);
  if (problems.empty()) return;
  record.status = SectionStatus::Incomplete;
  for (const std::string& p : problems) record.problem += (record.problem.empty() ? "" : "; ") + p;
}

}  // namespace quillet::cli
