// One cross-section drawn as SVG: ground line, earthwork outline, cut steps, fill and cut shaded,
// the stored areas written on it, the stake and centre elevation in the title.
#pragma once
#include <string>

#include "model/SectionRecord.h"

namespace quillet::cli {

// `stakeText` is the stake as the host displays it; `lengthUnit` labels the areas ("m" -> m²).
std::string sectionSvg(const SectionRecord& section, const std::string& stakeText, const std::string& lengthUnit);

}  // namespace quillet::cli
