// One cross-section drawn as SVG: ground line, earthwork outline, the pavement under the finished
// grade with its layer boundaries, ditches, cut steps, fill and cut shaded, the stored areas
// written on it and a key to the colours, the stake and centre elevation in the title.
#pragma once
#include <string>

#include "model/Language.h"
#include "model/SectionRecord.h"

namespace quillet::cli {

// `stakeText` is the stake as the host displays it; `lengthUnit` labels the areas ("m" -> m²).
// The legend and title are in `language`.
std::string sectionSvg(const SectionRecord& section, const std::string& stakeText, const std::string& lengthUnit,
                       Language language = Language::English);

}  // namespace quillet::cli
