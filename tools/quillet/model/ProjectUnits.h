// The unit system a project is shown in: metres, US survey feet or international feet. The host
// objects hold lengths in that unit (the library is unit-free); this names the units and turns
// cubic lengths into the volume unit a road engineer of that system reads (m³ or yd³).
#pragma once
#include <optional>
#include <string>

namespace quillet::cli {

enum class UnitSystem { Metric, UsFeet, Feet };

// What a column or a value measures, so that its unit can be named in the project's system.
enum class Quantity { None, Length, Area, Volume, Angle, Percent };

// "metric", "usFeet", "feet": the project file's settings.units values.
std::optional<UnitSystem> unitSystemNamed(const std::string& name);
std::string unitSystemName(UnitSystem units);
// "metres", "US survey feet", "international feet".
std::string unitSystemWords(UnitSystem units);
// "usFeet (lengths in US survey feet, areas in ft², volumes in yd³)", as `info` says it.
std::string unitSystemDescription(UnitSystem units);
// Metres in one length unit of the system.
double metresPerUnit(UnitSystem units);
// The symbol of `quantity` in the system: "m", "ft", "m²", "ft²", "m³", "yd³", "°", "%", or "".
std::string unitSymbol(UnitSystem units, Quantity quantity);
// A volume of `cubicLengths` (m³ or ft³) in the system's volume unit (m³, or yd³ = ft³ / 27).
double volumeInUnits(UnitSystem units, double cubicLengths);
// The system whose length unit is `metresPerLengthUnit` metres exactly (as the LandXML reader
// names a file's own unit); metric for any other.
UnitSystem unitSystemOfFile(double metresPerLengthUnit);
// True for the feet systems, whose stations run in hundreds ("plus" style) by default.
bool isFeet(UnitSystem units);

}  // namespace quillet::cli
