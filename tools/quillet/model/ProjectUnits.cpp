// The names, symbols and volume unit of the project's unit system.
#include "model/ProjectUnits.h"

namespace quillet::cli {

// The match is exact and case-sensitive, and the names must stay the same as those unitSystemName
// returns. An unknown name gives nothing instead of falling back to metric.
std::optional<UnitSystem> unitSystemNamed(const std::string& name) {
  if (name == "metric") return UnitSystem::Metric;
  if (name == "usFeet") return UnitSystem::UsFeet;
  if (name == "feet") return UnitSystem::Feet;
  return std::nullopt;
}

std::string unitSystemName(UnitSystem units) {
  switch (units) {
    case UnitSystem::Metric: return "metric";
    case UnitSystem::UsFeet: return "usFeet";
    case UnitSystem::Feet: return "feet";
  }
  return "metric";
}

std::string unitSystemWords(UnitSystem units) {
  switch (units) {
    case UnitSystem::Metric: return "metres";
    case UnitSystem::UsFeet: return "US survey feet";
    case UnitSystem::Feet: return "international feet";
  }
  return "metres";
}

// UsFeet gives "usFeet (lengths in US survey feet, areas in ft², volumes in yd³)".
std::string unitSystemDescription(UnitSystem units) {
  return unitSystemName(units) + " (lengths in " + unitSystemWords(units) + ", areas in " +
         unitSymbol(units, Quantity::Area) + ", volumes in " + unitSymbol(units, Quantity::Volume) + ")";
}

double metresPerUnit(UnitSystem units) {
  switch (units) {
    case UnitSystem::Metric: return 1.0;
    // About 0.3048006, two millionths more than the international foot: a coordinate of 1,000,000
    // ft moves by some 0.61 m if the two are mixed.
    case UnitSystem::UsFeet: return 1200.0 / 3937.0;  // the US survey foot's definition
    case UnitSystem::Feet: return 0.3048;
  }
  return 1.0;
}

// The comparison is exact, so a factor rounded to 0.3048006 matches neither foot and gives Metric,
// as 1.0 does.
UnitSystem unitSystemOfFile(double metresPerLengthUnit) {
  for (const UnitSystem u : {UnitSystem::UsFeet, UnitSystem::Feet})
    if (metresPerUnit(u) == metresPerLengthUnit) return u;
  return UnitSystem::Metric;
}

// A further unit system would count as feet here, and so get feet symbols and cubic yards.
bool isFeet(UnitSystem units) { return units != UnitSystem::Metric; }

std::string unitSymbol(UnitSystem units, Quantity quantity) {
  const bool feet = isFeet(units);
  switch (quantity) {
    case Quantity::None: return "";
    case Quantity::Length: return feet ? "ft" : "m";
    case Quantity::Area: return feet ? "ft\u00b2" : "m\u00b2";
    case Quantity::Volume: return feet ? "yd\u00b3" : "m\u00b3";
    case Quantity::Angle: return "\u00b0";
    case Quantity::Percent: return "%";
  }
  return "";
}

// Takes the cube of the project's length unit and must be applied once, before the Volume symbol
// is attached: 270 cubic feet become 10 cubic yards.
double volumeInUnits(UnitSystem units, double cubicLengths) {
  // Earthwork in the feet systems is counted in cubic yards: 27 cubic feet each.
  return isFeet(units) ? cubicLengths / 27.0 : cubicLengths;
}

}  // namespace quillet::cli
