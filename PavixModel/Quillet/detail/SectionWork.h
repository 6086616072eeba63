// The buffers that one call over an array of sections reuses from section to section, and the
// section functions that work in them. Nothing outlives the call that made the buffers: a call
// on one section makes its own.
#pragma once
#include <vector>

#include "PavixCore/CRBSection.h"
#include "PavixCore/ISectionLine.h"
#include "Quillet/SCutStepInfo.h"
#include "Quillet/detail/SectionAreaFunctions.h"
#include "Zorit/CRdVec2d.h"

namespace pavix {
namespace detail {

// The code-19 lines sorted by their start x, and the outline's point indices.
struct OutlineWork {
  std::vector<const ISectionLine*> lines;
  std::vector<int> indices;
};

struct SectionWork {
  std::vector<CRdVec2d> ground;
  std::vector<CRdVec2d> outline;
  OutlineWork outlineWork;
  std::vector<const ISectionLine*> stepLines;  // the code-48 lines of a section
  std::vector<CRdVec2d> profile;               // the ground under one cut-step line
  PieceWork pieces;
};

// DigStepHandler::GetAllCubicLines in the buffers of `work`.
bool getAllCubicLines(const CRBSection& section, std::vector<CRdVec2d>& outline, OutlineWork& work);

// DigStepHandler::GetAllFillSegments in the buffers of `work`.
void getAllFillSegments(const std::vector<CRdVec2d>& ground, const std::vector<CRdVec2d>& outline,
                        std::vector<std::vector<CRdVec2d>>& segments, PieceWork& work);

// DigStepHandler::DealStakeCutStep in the buffers of `work`.
bool dealStakeCutStep(const SCutStepInfo& info, CRBSection& section, std::vector<std::vector<CRdVec2d>>& steps,
                      SectionWork& work);

// RoadSectionUtils::CalcSectionArea in the buffers of `work`.
bool calcSectionArea(CRBSection& section, bool withCutSteps, SectionWork& work);

}  // namespace detail
}  // namespace pavix
