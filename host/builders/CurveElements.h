// Makers of the host's horizontal elements (CElement): a line, an arc and a transition, each with
// its start and end at the origin until the caller places it.
#pragma once
#include "Axis/CElement.h"

namespace quillet::builders {

// A straight line `length` metres long.
CElement lineCElement(double length);

// A circular arc of `radius` and `length` metres.
CElement arcCElement(double radius, double length);

// The parameter A = sqrt(L / |1/R2 - 1/R1|) of a clothoid `length` metres long from `startRadius`
// to `endRadius` (CElement::kInfiniteRadius at a straight end).
double clothoidParameter(double startRadius, double endRadius, double length);

// A transition `length` metres long from `startRadius` to `endRadius` (CElement::kInfiniteRadius at
// a straight end) with the parameter `a` as given, so that a caller can also hand over a value the
// radii and length do not give; its own radius is that of its tighter end.
CElement transitionCElement(double startRadius, double endRadius, double length, double a);
// The same with the parameter that its radii and length give (clothoidParameter).
CElement transitionCElement(double startRadius, double endRadius, double length);

}  // namespace quillet::builders
