// Cross-section sheets as SVG pages: several sections per page in frames, at one true scale, with
// absolute elevations over a datum, break-point and catch-point labels, slopes, stations and areas.
#pragma once
#include <string>
#include <vector>

#include "model/Language.h"
#include "writers/SectionSheet.h"

namespace quillet::cli {

// Sections to a page: two columns, three rows.
constexpr std::size_t kSectionsPerSheetPage = 6;

// One page of at most kSectionsPerSheetPage sections, titled `title` ("Cross sections of A1, sheet
// 2 of 26"). Horizontal and vertical scales are equal and the same for every frame of the page; the
// datum, areas and key lines are in `language`.
std::string sectionSheetSvg(const std::vector<SectionSheet>& sections, const std::string& title,
                            Language language = Language::English);

// The title of page `page` (from 1) of `pages` of the sheets of `alignment` in `language`.
std::string sectionSheetTitle(const std::string& alignment, std::size_t page, std::size_t pages, Language language);

}  // namespace quillet::cli
