// The cut-step (benching) settings that the host passes with a section request.
#pragma once

namespace pavix {

// Slopes are ratios |dy/dx| (0.2 means 1 : 5); widths, heights and stakes are in drawing units.
struct SCutStepInfo {
  bool enabled = false;      // whether cut steps are made at all
  double minSlope = 0.0;     // lowest ground slope that gets steps
  double maxSlope = 0.0;     // highest ground slope that gets steps
  bool byWidth = false;      // true: fixed horizontal spacing (stepWidth); false: fixed vertical spacing (stepHeight)
  double stepWidth = 0.0;    // horizontal spacing of the step points in width mode
  double stepHeight = 0.0;   // vertical spacing of the step levels in height mode
  double startStake = 0.0;   // one end of the stake range of sections that get steps
  double endStake = 0.0;     // the other end; the two may be given in either order
};

}  // namespace pavix
