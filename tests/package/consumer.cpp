// Links the installed add-in and asks it for the fill segments of flat ground under a level
// outline 5 above it: the ground between the outline's ends, one piece from x 0 to x 10.
#include <cstdio>
#include <vector>

#include "Quillet/DigStepHandler.h"

int main() {
  const std::vector<CRdVec2d> ground{{-5.0, 0.0}, {15.0, 0.0}};
  const std::vector<CRdVec2d> outline{{0.0, 5.0}, {10.0, 5.0}};
  std::vector<std::vector<CRdVec2d>> segments;
  pavix::DigStepHandler::GetAllFillSegments(ground, outline, segments);
  const bool ok = segments.size() == 1 && segments[0].size() >= 2 && segments[0].front().x == 0.0 &&
                  segments[0].back().x == 10.0;
  std::printf("quillet_consumer: %zu fill segment(s): %s\n", segments.size(), ok ? "as expected" : "WRONG");
  return ok ? 0 : 1;
}
