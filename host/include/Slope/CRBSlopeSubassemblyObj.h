// The host's slope subassembly: the fill or cut slope on one side of a road, down or up to the ground.
#pragma once
#include <memory>
#include <vector>

#include "PavixCore/RBDbObject.h"

namespace pavix {

class CRBSectionArr;

// A slope is a QObject child (or deeper descendant) of its road. In each section it continues the
// earthwork outline (code 19) from the formation edge on its side: where the edge lies above the
// terrain, a fill slope runs outwards and down; where it lies below, a cut slope runs outwards and
// up; each stops where it meets the ground, so that the outline ends on the ground line.
class CRBSlopeSubassemblyObj : public RBDbObject {
  Q_OBJECT

 public:
  explicit CRBSlopeSubassemblyObj(QObject* parent = nullptr);
  ~CRBSlopeSubassemblyObj() override;

  // Adds the slope's lines (code 19, each running left to right, joined to the formation edge's
  // point) to the array's sections at the stakes (within 0.016; a stake without a section, or a
  // section without code-19 lines, is passed over; the edge is the outermost point of those lines,
  // the highest of several there). Returns the number of sections that got lines.
  int Section(const std::vector<double>& stakes, CRBSectionArr& sections) const;

 private:
  // The slope's design; the implementation's builders and tests set it through SlopeAccess.
  friend struct SlopeAccess;
  struct Design;
  std::unique_ptr<Design> design_;
};

}  // namespace pavix
