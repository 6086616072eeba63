// The stand-in's section array: lookup by stake, creating the section when there is none.
#include "PavixCore/CRBSectionArr.h"

#include "PavixCore/SectionLookup.h"

namespace pavix {

CRBSection& CRBSectionArr::GetSection(double stake, double tolerance) {
  if (CRBSection* found = standin::findSection(*this, stake, tolerance)) return *found;
  return *insert(standin::insertionPoint(*this, stake), CRBSection(stake));
}

}  // namespace pavix
