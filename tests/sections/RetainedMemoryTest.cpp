// The library keeps no memory between calls: once a section of a very long ground line has been
// measured and stepped and is gone, the heap holds what it held before.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "PavixCore/CRBSection.h"
#include "Quillet/DigStepHandler.h"
#include "Quillet/RoadSectionUtils.h"
#include "builders/SectionBuilder.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using quillet::builders::buildSection;

// Bytes the C heap holds in use, the blocks it maps for large requests included.
std::size_t heapInUse() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  return 0;
#endif
}

// Ground rising at 0.3 (inside the default slope band) under a flat embankment: fill over the
// whole width, with cut steps; `points` ground points.
pavix::CRBSection steppedSection(int points) {
  std::vector<CRdVec2d> ground;
  ground.reserve(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    const double x = -100.0 + 200.0 * i / (points - 1);
    ground.emplace_back(x, 0.3 * x);
  }
  return buildSection({0.0, {{-90.0, 40.0}, {90.0, 40.0}}, ground, {}});
}

void measureAndStep(int points) {
  pavix::SCutStepInfo info;
  info.enabled = true;
  info.minSlope = 0.2;
  info.maxSlope = 0.4;
  info.byWidth = true;
  info.stepWidth = 2.0;
  info.stepHeight = 1.0;
  pavix::CRBSection section = steppedSection(points);
  std::vector<std::vector<CRdVec2d>> steps;
  ASSERT_TRUE(pavix::DigStepHandler::DealStakeCutStep(info, section, steps));
  ASSERT_FALSE(steps.empty());
  ASSERT_TRUE(pavix::RoadSectionUtils::CalcSectionArea(section, true));
}

TEST(RetainedMemory, NothingIsKeptAfterALongGroundLine) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the heap in use is read from glibc";
#endif
  measureAndStep(11);  // first use of everything that is made once per process
  const std::size_t before = heapInUse();
  measureAndStep(200001);  // some 3 MB of ground points, more in the library's working copies
  const std::size_t after = heapInUse();
  EXPECT_LE(after, before + std::size_t{256} * 1024) << "before " << before << ", after " << after;
}

}  // namespace
