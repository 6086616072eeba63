// The plan view and the profile view of a project as SVG.
#pragma once
#include <string>

#include "model/HostProject.h"
#include "model/Language.h"
#include "model/TableData.h"

namespace quillet::cli {

// The alignment in plan (drawing coordinates, +Y up) with its main points labelled as the host
// labels them, and its JDs labelled and placed from the horizontal curve table's cells.
std::string planSvg(HostProject& project, const TableData* curveTable, Language language = Language::English);

// Ground along the centre line and the design grade line with its grade points and vertical
// curve radii; elevations exaggerated tenfold.
std::string profileSvg(HostProject& project, Language language = Language::English);

}  // namespace quillet::cli
