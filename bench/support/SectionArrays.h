// Section arrays for the benchmarks, built from generated shapes as the host would hold them, and
// the cut-step settings that the benchmarks use.
#pragma once
#include <vector>

#include "PavixCore/CRBSectionArr.h"
#include "Quillet/SCutStepInfo.h"
#include "support/SectionCases.h"

namespace quillet::bench {

// One section per shape, stakes 0, 20, 40 ...: the outline as code-19 lines and the ground as
// code-36 lines, connected lines sharing their points.
pavix::CRBSectionArr buildSectionArray(const std::vector<SectionShape>& shapes);

// Benching on every section where the ground is steeper than 1 : 5 (up to 1 : 1), steps 2 m wide
// (width mode) or 1 m high (height mode).
pavix::SCutStepInfo benchCutSteps(bool byWidth);

// Whether the whole range of sizes is wanted (QUILLET_BENCH_FULL=1, set by bench/run --full).
bool fullRun();

}  // namespace quillet::bench
