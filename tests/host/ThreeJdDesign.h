// The design by JDs that the builder and alignment tests measure against: two curves with
// transitions about a plain turning point, laid out so that every stake has a closed form.
#pragma once
#include "Oda/OdGePoint3d.h"
#include "builders/AlignmentBuilder.h"

namespace quillet::test {

// Start (0, 0); JD1 (500, 0) R 400 with transitions of 80 (45 degrees left); JD2 (800, 300) a plain
// turning point (45 degrees right); JD3 (1300, 300) R 300 with 60 and 100 (atan(3/4) right); end
// (1700, 0). The name, start stake and first JD number are the design's defaults.
inline quillet::builders::AlignmentDesign threeJdDesign() {
  quillet::builders::AlignmentDesign design;
  design.start = OdGePoint3d(0.0, 0.0, 0.0);
  design.jds = {{OdGePoint3d(500.0, 0.0, 0.0), 400.0, 80.0, 80.0},
                {OdGePoint3d(800.0, 300.0, 0.0), 0.0, 0.0, 0.0},
                {OdGePoint3d(1300.0, 300.0, 0.0), 300.0, 60.0, 100.0}};
  design.end = OdGePoint3d(1700.0, 0.0, 0.0);
  return design;
}

}  // namespace quillet::test
