// Band schemes: the axis band, band definitions, half widths and band edges measured from the axis.
#include "Subassembly/CRDBandScheme.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pavix::CRDBandDef;
using pavix::CRDBandScheme;
using pavix::RoadCenterPos;

// Widths 1, 2, 4, 3 from the left; the axis 1.5 into band 2: the road's left edge lies 4.5 to the
// left of the axis (1 + 2 + 1.5) and its right edge 5.5 to the right (2.5 + 3).
CRDBandScheme sampleScheme() {
  return CRDBandScheme({CRDBandDef(pavix::kSoftShoulder, 1, -4), CRDBandDef(pavix::kHardShoulder, 2, -2),
                        CRDBandDef(pavix::kCarriageway, 4, -2), CRDBandDef(pavix::kVerge, 3, 0)},
                       2, RoadCenterPos::kInside, 1.5);
}

TEST(CRDBandScheme, GivesTheAxisBandAndWhereTheAxisLies) {
  const CRDBandScheme scheme = sampleScheme();
  RoadCenterPos::PosType pos = RoadCenterPos::kRightEdge;
  double offset = -1;
  EXPECT_EQ(scheme.GetAxisPos(pos, offset), 2);
  EXPECT_EQ(pos, RoadCenterPos::kInside);
  EXPECT_EQ(offset, 1.5);
}

TEST(CRDBandScheme, BandDefinitionsExistOnlyForItsBands) {
  const CRDBandScheme scheme = sampleScheme();
  ASSERT_NE(scheme.GetBandDef(1), nullptr);
  EXPECT_EQ(scheme.GetBandDef(1)->GetKind(), pavix::kHardShoulder);
  EXPECT_EQ(scheme.GetBandDef(3)->GetWidth(), 3);
  EXPECT_EQ(scheme.GetBandDef(-1), nullptr);
  EXPECT_EQ(scheme.GetBandDef(4), nullptr);
  EXPECT_EQ(scheme.GetBandArray().size(), 4u);
}

TEST(CRDBandScheme, HalfWidthsAndEdgesFromTheAxis) {
  const CRDBandScheme scheme = sampleScheme();
  struct Case {
    const char* name;
    int band;
    double outer;     // distance to the outer edge, by hand from the widths
    double inner;     // distance to the inner edge
    double leftEdge;  // signed offset of the band's left edge
  };
  const Case cases[] = {
      {"outermost left", 0, 4.5, 3.5, -4.5},
      {"left of the axis band", 1, 3.5, 1.5, -3.5},
      {"axis band: its farther edge", 2, 2.5, 0, -1.5},
      {"outermost right", 3, 5.5, 2.5, 2.5},
      {"no such band", 7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(scheme.GetHalfWidth(c.band, true), c.outer);
    EXPECT_DOUBLE_EQ(scheme.GetHalfWidth(c.band, false), c.inner);
    EXPECT_DOUBLE_EQ(scheme.BandLeftEdge(c.band), c.leftEdge);
  }
}

TEST(CRDBandScheme, AxisOnAnEdgeOfItsBand) {
  // Two 3 m carriageways; the band edges by hand from where the axis lies in band 0.
  struct Case {
    const char* name;
    RoadCenterPos::PosType pos;
    double offset;
    double leftEdges[2];
  };
  const Case cases[] = {
      {"left edge", RoadCenterPos::kLeftEdge, 0.0, {0.0, 3.0}},
      {"right edge", RoadCenterPos::kRightEdge, 0.0, {-3.0, 0.0}},
      {"inside, 1 m in", RoadCenterPos::kInside, 1.0, {-1.0, 2.0}},
      // An edge position places the axis on that edge whatever offset comes with it.
      {"right edge with an offset", RoadCenterPos::kRightEdge, 1.0, {-3.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CRDBandScheme scheme({CRDBandDef(pavix::kCarriageway, 3, 0), CRDBandDef(pavix::kCarriageway, 3, 0)}, 0, c.pos,
                               c.offset);
    EXPECT_DOUBLE_EQ(scheme.BandLeftEdge(0), c.leftEdges[0]);
    EXPECT_DOUBLE_EQ(scheme.BandLeftEdge(1), c.leftEdges[1]);
  }
}

}  // namespace
