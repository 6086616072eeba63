// Fuzzes CalcSectionArea on sections made of fuzzed points and lines: outline lines, ground lines,
// step lines, null lines and indices out of range.
#include "FuzzInput.h"
#include "PavixCore/CRBSection.h"
#include "Quillet/RoadSectionUtils.h"
#include "builders/SectionBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillet::fuzz::FuzzInput in(data, size);
  quillet::builders::SectionDescription description;
  description.outline = in.polyline(16, 1e4);
  description.ground = in.polyline(64, 1e4);
  for (int k = in.count(3); k > 0; --k) description.steps.push_back(in.polyline(16, 1e4));
  pavix::CRBSection section = quillet::builders::buildSection(description);
  if (in.flag()) section.GetLines().push_back(nullptr);
  if (in.flag()) section.AddLineByIndex(in.count(200) - 100, in.count(200) - 100, {static_cast<pavix::ISectionLine::ECode>(19)});
  pavix::RoadSectionUtils::CalcSectionArea(section, in.flag());
  return 0;
}
