// The lines of a section that carry one code.
#pragma once
#include <vector>

#include "PavixCore/CRBSection.h"
#include "PavixCore/ISectionLine.h"

namespace pavix {
namespace detail {

// Replaces `lines` by the section's lines that carry `code`, in the section's order; null entries
// are passed over. Every non-null line is asked for the code once, in order.
void linesWithCode(const CRBSection& section, ISectionLine::ECode code, std::vector<const ISectionLine*>& lines);

}  // namespace detail
}  // namespace pavix
