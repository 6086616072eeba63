// `quillet info` of a LandXML file: what the file holds, in the file's own units and kinds.
#include "commands/LandXmlInfo.h"

#include <sstream>

#include "builders/BuilderErrors.h"
#include "builders/LandXmlProject.h"
#include "commands/CliErrors.h"
#include "commands/ProgressLine.h"
#include "model/HostProject.h"
#include "model/SectionRun.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

using builders::LandXmlAlignment;
using builders::LandXmlSurface;
using builders::landxml::PlanKind;
using builders::landxml::Units;

// A unit as a reader says it ("squareMeter" -> "square metre"); a name we do not know as written.
std::string unitWords(const QString& name) {
  // Pairs a unit name as LandXML spells it with the words shown for it.
  struct Known {
    const char* name;
    const char* words;
  };
  // Names are compared whole and without regard to case, so the order of the entries does not
  // matter: "foot" cannot match "squareFoot". A new entry changes only the wording, since an
  // unlisted name is printed as it stands.
  static const Known kWords[] = {
      {"millimeter", "millimetre"},
      {"centimeter", "centimetre"},
      {"meter", "metre"},
      {"kilometer", "kilometre"},
      {"foot", "foot"},
      {"inch", "inch"},
      {"mile", "mile"},
      {"USSurveyFoot", "US survey foot"},
      {"IntnlFoot", "international foot"},
      {"squareMeter", "square metre"},
      {"squareFoot", "square foot"},
      {"hectare", "hectare"},
      {"acre", "acre"},
      {"cubicMeter", "cubic metre"},
      {"cubicFeet", "cubic foot"},
      {"cubicYard", "cubic yard"},
      {"liter", "litre"},
  };
  for (const Known& k : kWords)
    if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) return k.words;
  return name.toStdString();
}

// "metre; area square metre, volume cubic metre; angles in grads, directions in grads".
std::string unitsText(const Units& u) {
  // The text grows from the linear unit outwards. It is finished before the last line decides
  // whether to wrap it as "not declared", which happens when the units' line is 0.
  std::string text = unitWords(u.linearUnit);
  // The elevation unit is mentioned only when it differs from the linear unit, ignoring case, so a
  // file in metres throughout says "metre" once.
  if (u.elevationUnit.compare(u.linearUnit, Qt::CaseInsensitive) != 0)
    text += ", elevations in " + unitWords(u.elevationUnit);
  // Area and volume are each optional. They are collected apart so that the semicolon appears only
  // if at least one is there, and the comma only if both are.
  std::string amounts;
  if (!u.areaUnit.isEmpty()) amounts = "area " + unitWords(u.areaUnit);
  if (!u.volumeUnit.isEmpty()) amounts += (amounts.empty() ? "" : ", ") + ("volume " + unitWords(u.volumeUnit));
  if (!amounts.empty()) text += "; " + amounts;
  // Angular and directional units are printed as written, without passing through unitWords.
  text += "; angles in " + u.angularUnit.toStdString() + ", directions in " + u.directionUnit.toStdString();
  // Without a Units element LandXML values are metres and radians.
  return u.line == 0 ? "not declared (read as " + text + ")" : text;
}

// Only a count of exactly 1 takes the singular, so zero reads "0 lines".
std::string plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Puts two views side by side: the plan elements as the file lists them and the curve units of the
// axis built from them. Two lines and a curve that form one unit read "3 (2 lines, 1 curve, 0
// spirals); 1 curve unit".
std::string elementsText(LandXmlAlignment& a) {
  // The element's kind is the index, so PlanKind must keep the order line, curve, spiral. A
  // further kind needs a larger array and its own text below.
  std::size_t counts[3] = {0, 0, 0};
  for (const builders::landxml::PlanElement& e : a.planElements) ++counts[static_cast<std::size_t>(e.kind)];
  lumo::Array<CCurveData, lumo::ObjectAllocator<CCurveData>> units;
  a.axis->GetCurveDatas(units);
  return std::to_string(a.planElements.size()) + " (" + plural(counts[0], "line", "lines") + ", " +
         plural(counts[1], "curve", "curves") + ", " + plural(counts[2], "spiral", "spirals") + "); " +
         plural(static_cast<std::size_t>(units.size()), "curve unit", "curve units");
}

// Describes the one design profile that is used and mentions any others only by number.
std::string designProfileText(const LandXmlAlignment& a) {
  if (a.designProfile.empty()) return "none";
  // A grade point with a radius above zero carries a vertical curve. Points with radius 0, where
  // the grade simply breaks, count as grade points only.
  std::size_t curves = 0;
  for (const builders::GradePoint& p : a.designProfile)
    if (p.radius > 0.0) ++curves;
  std::string text = "\"" + a.designProfileName.toStdString() + "\", " +
                     plural(a.designProfile.size(), "grade point", "grade points") + ", " +
                     plural(curves, "vertical curve", "vertical curves");
  if (a.otherDesignProfiles > 0) text += " (" + std::to_string(a.otherDesignProfiles) + " more not used)";
  return text;
}

// The axis must already have its station style, which landXmlInfo sets just before the call,
// because the stake range is written as displayed stations. Ground profiles are listed by name
// below their count, cross sections only counted.
void describeAlignment(std::ostringstream& out, LandXmlAlignment& a) {
  const double length = a.axis->AxisLength();
  out << "alignment: \"" << a.name.toStdString() << "\"\n";
  out << "  stake range: " << stakeText(*a.axis, 0.0) << " to " << stakeText(*a.axis, length) << " (own stakes 0 to "
      << lengthNumber(length) << ")\n";
  out << "  elements: " << elementsText(a) << "\n";
  out << "  design profile: " << designProfileText(a) << "\n";
  out << "  ground profiles: " << (a.groundProfiles.empty() ? "none" : std::to_string(a.groundProfiles.size())) << "\n";
  for (const builders::LandXmlProfileLine& g : a.groundProfiles)
    out << "    \"" << g.name.toStdString() << "\": " << plural(g.points.size(), "point", "points") << "\n";
  out << "  cross sections: " << (a.crossSections.empty() ? "none" : std::to_string(a.crossSections.size())) << "\n";
}

// Point and face counts are those of the surface as read; faces dropped in reading are mentioned
// only when there are some.
void describeSurface(std::ostringstream& out, const LandXmlSurface& s) {
  out << "surface: \"" << s.name.toStdString() << "\"\n";
  out << "  " << plural(static_cast<std::size_t>(s.pointCount), "point", "points") << ", "
      << plural(static_cast<std::size_t>(s.faceCount), "face", "faces");
  if (s.droppedFaces > 0) out << " (" << s.droppedFaces << " hole or flat faces left out)";
  out << "\n";
  // Without points there is no lowest or highest elevation to show, so the line is left out.
  if (s.pointCount > 0)
    out << "  elevations " << fixedNumber(s.minElevation, 2) << " to " << fixedNumber(s.maxElevation, 2) << "\n";
}

}  // namespace

// Reads the whole file first and only then writes, in the order files, alignments, surfaces. The
// text is returned rather than printed, so a failed reading gives no output at all.
std::string landXmlInfo(const std::string& file, const CliContext& ctx) {
  builders::LandXmlProject xml;
  // The progress line lives only inside this block, as long as the reading does. A BuildError from
  // the reader is turned into the command line's own error, which carries the file name.
  try {
    ProgressLine progress(ctx);
    xml = builders::readLandXml(QString::fromStdString(file), std::nullopt, &progress);
  } catch (const builders::BuildError& e) {
    throw readerError(file, e.what());
  }
  std::ostringstream out;
  // The reading can yield several file entries, and each states its own version and units.
  for (const builders::LandXmlFileInfo& f : xml.files) {
    out << "file: " << f.fileName.toStdString() << "\n";
    out << "LandXML version: " << (f.version.isEmpty() ? std::string("not stated") : f.version.toStdString()) << " ("
        << f.namespaceUri.toStdString() << ")\n";
    out << "units: " << unitsText(f.units) << "\n";
    // The line above gives the units as declared; this one gives the unit system chosen from the
    // file's metres per unit.
    out << "shown in: " << unitSystemDescription(unitSystemOfFile(f.units.metresPerOutputUnit)) << "\n";
  }
  out << "alignments: " << (xml.alignments.empty() ? "none" : std::to_string(xml.alignments.size())) << "\n";
  for (LandXmlAlignment& a : xml.alignments) {
    // Stations of all alignments use the unit system of the first file entry, even when there are
    // more. The style has to be set before describeAlignment, which formats the stakes.
    HostSettings shown;
    shown.units = unitSystemOfFile(xml.files.front().units.metresPerOutputUnit);
    setStationStyle(*a.axis, shown);
    describeAlignment(out, a);
  }
  out << "surfaces: " << (xml.surfaces.empty() ? "none" : std::to_string(xml.surfaces.size())) << "\n";
  for (const LandXmlSurface& s : xml.surfaces) describeSurface(out, s);
  return out.str();
}

}  // namespace quillet::cli
