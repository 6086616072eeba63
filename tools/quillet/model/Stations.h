// Stakes as people type them and stations as the alignment displays them: a plain number is the
// alignment's own measure (0 at its start); "K1+234.567" and "1+234.567" are displayed stations of
// 1000 units, "12+34.56" of 100 units, whatever the project's own style. A displayed station goes
// back to the own stake through the start stake and the station equations.
#pragma once
#include <optional>
#include <string>
#include <vector>

class CRDAxis;

namespace quillet::cli {

struct TypedStake {
  double value = 0.0;
  bool displayed = false;  // true: a station as displayed; false: the own measure
};

// The stake in `text` ("120.5", "K0+700", "25+00", "-0+05.5"); nothing when it is neither a
// number nor a station.
std::optional<TypedStake> parseTypedStake(const std::string& text);

// A stretch of the alignment without a station equation inside: own stakes [fromOwn, toOwn]
// display as displayedAtFrom + (stake - fromOwn).
struct StationRun {
  double fromOwn = 0.0;
  double toOwn = 0.0;
  double displayedAtFrom = 0.0;
};

// The runs of the whole alignment, in order; one when it has no station equation.
std::vector<StationRun> stationRuns(const CRDAxis& axis);

// The own stake of `stake`. A displayed station that no point of the alignment has (it lies in
// a gap of a station equation, or beyond the ends), or that two points have (an overlap), sets
// `problem` and gives nothing. Own stakes are returned as given.
std::optional<double> ownStake(const CRDAxis& axis, const TypedStake& stake, std::string& problem);

// Own stakes from `from` to `to`: both ends and every point between whose displayed station is a
// whole multiple of `step` (K0+661.215 to K0+721.215 by 20 gives K0+661.215, K0+680, K0+700,
// K0+720, K0+721.215), ascending; multiples within a millimetre of an end are that end.
std::vector<double> stakesAtRoundStations(const CRDAxis& axis, double step, double from, double to);

}  // namespace quillet::cli
