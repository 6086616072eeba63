// Angle helpers of the alignment library.
#pragma once

namespace RDAxisPub {

// The angle (radians) reduced to [0, 2*pi).
double MakeAngleIn2PI(double angle);
// True when the turn from direction `prev` to direction `cur` (radians) is counter-clockwise,
// a left turn: the difference cur - prev reduced to [0, 2*pi) lies strictly between 0 and pi.
// No turn and a reversal (exactly pi) are not left turns.
bool IsDirectAngles(double prev, double cur);

}  // namespace RDAxisPub
