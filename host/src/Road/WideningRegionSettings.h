// What builders and tests set on the stand-in's curve widening region: the ranges that its
// WideningRange and GetFullRange give, and whether each of them answers at all.
#pragma once
#include "Road/CurveWideningRegion2.h"

namespace pavix::standin {

// Where the widening begins and ends (transitions included): WideningRange's answer.
void setWideningRange(CurveWideningRegion2& region, double start, double end);
// Where the full widening begins and ends: GetFullRange's answer.
void setFullRange(CurveWideningRegion2& region, double fullStart, double fullEnd);
// Makes WideningRange, respectively GetFullRange, fail (or answer again).
void setWideningRangeFails(CurveWideningRegion2& region, bool fails);
void setFullRangeFails(CurveWideningRegion2& region, bool fails);

}  // namespace pavix::standin
