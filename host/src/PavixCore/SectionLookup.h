// Looking a section up by stake in an array that is kept in stake order, without creating one.
#pragma once
#include "PavixCore/CRBSectionArr.h"

namespace pavix::standin {

// The section nearest `stake` within `tolerance` (the first of equally near ones), or null. The
// array is searched by halving where it is in stake order around the stake, and walked whole
// where it is not.
CRBSection* findSection(CRBSectionArr& sections, double stake, double tolerance);

// Where a new section for `stake` goes: before the first section with a larger stake.
CRBSectionArr::iterator insertionPoint(CRBSectionArr& sections, double stake);

}  // namespace pavix::standin
