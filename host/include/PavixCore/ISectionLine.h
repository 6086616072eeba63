// A straight line of a cross-section between two points of the section's point list.
#pragma once
#include <cstdint>

#include "PavixCore/SectionPoint.h"

namespace pavix {

class ISectionLine {
 public:
  // What a line stands for; a line carries one or more codes. The same codes key the areas that
  // are stored on a section (CRBSection::SetFillArea, SetDigArea).
  enum ECode : std::uint8_t {
    EarthworkOutline = 19,  // design lines whose area against the ground is measured; total fill and cut
    GroundLine = 36,        // the terrain's ground line
    CutStepLine = 48,       // cut-step (benching) lines; the cut-step area
  };

  // The five operations in the host's virtual order; the destructor follows them.
  virtual SectionPoint StartPoint() const = 0;
  // Index of the start point in the owning section's point list (CRBSection::GetPoints).
  virtual int StartIndex() const = 0;
  virtual SectionPoint EndPoint() const = 0;
  // Index of the end point in the owning section's point list.
  virtual int EndIndex() const = 0;
  virtual bool HasCode(ECode code) const = 0;
  virtual ~ISectionLine() = default;
};

}  // namespace pavix
