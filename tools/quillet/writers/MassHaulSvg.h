// The mass-haul diagram as SVG: the profile above, the mass ordinate below, on one stake axis.
#pragma once
#include <optional>
#include <string>

#include "model/CentreLineProfile.h"
#include "model/Language.h"
#include "model/MassHaul.h"
#include "model/ProjectUnits.h"

namespace quillet::cli {

// `profile` is drawn in the upper panel, `haul` in the lower one with its balance points (labelled
// with the host's stake text), the free-haul chords when `freeHaul` is given, and the totals;
// elevations in the length unit of `units`, volumes in its volume unit; the texts in `language`.
std::string massHaulSvg(CRDAxis& axis, const CentreLineProfile& profile, const MassHaul& haul,
                        std::optional<double> freeHaul, UnitSystem units, Language language = Language::English);

}  // namespace quillet::cli
