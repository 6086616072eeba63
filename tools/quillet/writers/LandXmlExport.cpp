// A project written out as a LandXML 1.2 document.
//
// Element order follows the LandXML 1.2 schema: Units, Project, Application, Alignments (each
// Alignment with CoordGeom, StaEquation, Profile, CrossSects), Surfaces (Definition with Pnts, then Faces).
// Plan points are written northing first, as LandXML does.
#include "writers/LandXmlExport.h"

#include <QString>
#include <QXmlStreamWriter>
#include <cmath>

#include "Axis/AxisSettings.h"
#include "PavixCore/StandinSectionCodes.h"
#include "model/EarthworkVolumes.h"
#include "model/PlanPieces.h"
#include "model/ProjectUnits.h"
#include "writers/SectionSvg.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// Micrometres for coordinates and lengths, so that a reader's own tolerances are never at stake.
constexpr int kLengthDecimals = 6;
constexpr int kAngleDecimals = 8;
constexpr int kCutStepCode = 48;

QString number(double value, int decimals = kLengthDecimals) {
  return QString::fromStdString(fixedNumber(value, decimals));
}

// The straight end of a spiral has an infinite radius, which LandXML spells INF and which has no
// fixed-point form.
QString radiusText(double radius) { return std::isinf(radius) ? QStringLiteral("INF") : number(radius); }

// y is the northing and goes first: the point x = 500, y = 4000 is written as 4000, then 500.
QString pointText(const CRdVec2d& p) { return number(p.y) + QLatin1Char(' ') + number(p.x); }

QString directionText(double surveyDirection) { return number(azimuthDegrees(surveyDirection), kAngleDecimals); }

// Streams one document into bytes_. document() sets the order of the top-level elements, and the
// other methods each close what they open, so they can be called one after another. The stream
// writer puts an attribute on the element started last, so all attributes of an element must be
// written before its text or its first child.
class Writer {
 public:
  Writer(HostProject& project, const LandXmlParts& parts) : project_(project), parts_(parts), xml_(&bytes_) {
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(1);
    // Read once, as it is added to every own stake that is written as a station.
    startStation_ = startStation(project.axis());
  }

  std::string document(const SectionRun* sections, const std::string& stamp) {
    xml_.writeStartDocument();
    xml_.writeDefaultNamespace(QStringLiteral("http://www.landxml.org/schema/LandXML-1.2"));
    xml_.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    xml_.writeStartElement(QStringLiteral("LandXML"));
    xml_.writeAttribute(QStringLiteral("xsi:schemaLocation"),
                        QStringLiteral("http://www.landxml.org/schema/LandXML-1.2 "
                                       "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd"));
    xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    // The stamp must have the form yyyy-mm-ddThh:mm:ss. The first ten characters are the date, the
    // separator at index 10 is skipped, and the next eight are the time.
    const QString when = QString::fromStdString(stamp);
    xml_.writeAttribute(QStringLiteral("date"), when.left(10));
    xml_.writeAttribute(QStringLiteral("time"), when.mid(11, 8));
    units();
    // An empty element still takes the attributes written right after it, and closes itself when
    // the next element starts.
    xml_.writeEmptyElement(QStringLiteral("Project"));
    xml_.writeAttribute(QStringLiteral("name"), QString::fromStdString(project_.project().name));
    xml_.writeEmptyElement(QStringLiteral("Application"));
    xml_.writeAttribute(QStringLiteral("name"), QStringLiteral("quillet"));
    xml_.writeAttribute(QStringLiteral("desc"), QStringLiteral("road design tables and cross sections"));
    // A null pointer stands for no cross-sections, whether the caller gave none or switched that
    // part off.
    alignment(parts_.sections ? sections : nullptr);
    // A mesh without faces is no surface, so the whole Surfaces element is left out.
    if (parts_.terrain && !project_.terrainMesh().faces.empty()) surface();
    xml_.writeEndElement();
    xml_.writeEndDocument();
    // Read only after the end of the document has been written, when all elements are closed.
    return bytes_.toStdString();
  }

 private:
  // What the axis makes of its own stake 0. The prefix is an output that the call requires and
  // this method does not use.
  static double startStation(const CRDAxis& axis) {
    CZelString prefix;
    return axis.AdjustStake(0.0, prefix);
  }

  void attribute(const char* name, const QString& value) { xml_.writeAttribute(QLatin1String(name), value); }

  // The project's unit system as LandXML names it; volumes in the feet systems are cubic yards.
  void units() {
    const UnitSystem system = project_.project().settings.units;
    const bool feet = isFeet(system);
    xml_.writeStartElement(QStringLiteral("Units"));
    xml_.writeEmptyElement(feet ? QStringLiteral("Imperial") : QStringLiteral("Metric"));
    attribute("areaUnit", feet ? QStringLiteral("squareFoot") : QStringLiteral("squareMeter"));
    // Both feet systems are Imperial to LandXML and differ only in this name, so US feet must be
    // picked out before the general test for feet.
    const QString length = system == UnitSystem::UsFeet ? QStringLiteral("USSurveyFoot")
                           : feet                       ? QStringLiteral("IntnlFoot")
                                                        : QStringLiteral("meter");
    attribute("linearUnit", length);
    attribute("volumeUnit", feet ? QStringLiteral("cubicYard") : QStringLiteral("cubicMeter"));
    attribute("temperatureUnit", feet ? QStringLiteral("fahrenheit") : QStringLiteral("celsius"));
    attribute("pressureUnit", feet ? QStringLiteral("inchHG") : QStringLiteral("milliBars"));
    attribute("angularUnit", QStringLiteral("decimal degrees"));
    attribute("directionUnit", QStringLiteral("decimal degrees"));
    // Elevations are in the same unit as lengths, so a US survey foot project declares it for
    // both.
    attribute("elevationUnit", length);
    xml_.writeEndElement();
  }

  void pointElement(const char* name, const CRdVec2d& p) { xml_.writeTextElement(QLatin1String(name), pointText(p)); }

  // Writes the single alignment with its children in the order the schema asks for: geometry,
  // station equations, profile, cross-sections. The optional ones are left out when switched off
  // or when there is nothing to write.
  void alignment(const SectionRun* sections) {
    CRDAxis& axis = project_.axis();
    const QString name = QString::fromStdString(utf8(axis.Name()));
    xml_.writeStartElement(QStringLiteral("Alignments"));
    xml_.writeStartElement(QStringLiteral("Alignment"));
    attribute("name", name);
    attribute("length", number(axis.AxisLength()));
    attribute("staStart", number(startStation_));
    xml_.writeStartElement(QStringLiteral("CoordGeom"));
    for (const PlanPiece& p : planPieces(axis, project_.project().settings)) element(p);
    xml_.writeEndElement();
    stationEquations(axis);
    if (parts_.profile && project_.hasProfile()) profile(name);
    if (sections && !sections->sections.empty()) crossSections(*sections);
    xml_.writeEndElement();
    xml_.writeEndElement();
  }

  // Each break in the displayed stake: where it lies in the internal stationing (the start station
  // plus the own stake), what the display reads just before it and from it on.
  void stationEquations(const CRDAxis& axis) {
    // `back` and `from` hold the displayed and the own stake where the current stretch began, and
    // the display runs on evenly from there. With a start of 1000 and a break at own stake 500
    // that shows 2000, staBack is 1500 and staAhead 2000. A second break at 800 then has staBack
    // 2000 + 300 = 2300. This needs the equations in order of rising own stake.
    double back = axis::standin::startStake(axis);
    double from = 0.0;
    for (const CRDAxis::StakeEquation& q : axis::standin::stakeEquations(axis)) {
      xml_.writeEmptyElement(QStringLiteral("StaEquation"));
      attribute("staInternal", number(startStation_ + q.atStake));
      attribute("staBack", number(back + (q.atStake - from)));
      attribute("staAhead", number(q.displayedStake));
      back = q.displayedStake;
      from = q.atStake;
    }
  }

  // The switch opens the element and writes what is special to its kind; the length and station
  // common to all kinds follow. Only then come the points, because they are child elements and end
  // the attributes.
  void element(const PlanPiece& p) {
    switch (p.kind) {
      case PlanPiece::Kind::Line:
        xml_.writeStartElement(QStringLiteral("Line"));
        attribute("dir", directionText(p.startDirection));
        break;
      case PlanPiece::Kind::Arc:
        xml_.writeStartElement(QStringLiteral("Curve"));
        attribute("rot", p.clockwise ? QStringLiteral("cw") : QStringLiteral("ccw"));
        attribute("radius", number(p.radius));
        // The straight distance from start to end, not the arc length, which is written as
        // `length` below.
        attribute("chord", number(std::hypot(p.end.x - p.start.x, p.end.y - p.start.y)));
        attribute("dirStart", directionText(p.startDirection));
        attribute("dirEnd", directionText(p.endDirection));
        break;
      case PlanPiece::Kind::Transition:
        xml_.writeStartElement(QStringLiteral("Spiral"));
        attribute("rot", p.clockwise ? QStringLiteral("cw") : QStringLiteral("ccw"));
        // Either end may be infinite, so both go through radiusText: a spiral leading from a
        // straight into a curve has INF at its start.
        attribute("radiusStart", radiusText(p.startRadius));
        attribute("radiusEnd", radiusText(p.endRadius));
        attribute("spiType", QStringLiteral("clothoid"));
        attribute("dirStart", directionText(p.startDirection));
        attribute("dirEnd", directionText(p.endDirection));
        break;
    }
    attribute("length", number(p.length()));
    attribute("staStart", number(startStation_ + p.fromStake));
    pointElement("Start", p.start);
    // An arc piece must carry its centre, as this reads it unconditionally. The PI is optional for
    // both kinds that have one, and is written between Start and End for a spiral but after End
    // for a curve.
    if (p.kind == PlanPiece::Kind::Arc) pointElement("Center", *p.center);
    if (p.kind == PlanPiece::Kind::Transition && p.pi) pointElement("PI", *p.pi);
    pointElement("End", p.end);
    if (p.kind == PlanPiece::Kind::Arc && p.pi) pointElement("PI", *p.pi);
    xml_.writeEndElement();
  }

  // The builder's vertical curves are symmetric parabolas of radius R at the grade point, so each
  // is a ParaCurve of length R times the change of grade; points without a curve are PVIs.
  void profile(const QString& alignmentName) {
    const std::vector<builders::GradePoint>& points = project_.project().profile;
    xml_.writeStartElement(QStringLiteral("Profile"));
    attribute("name", alignmentName);
    xml_.writeStartElement(QStringLiteral("ProfAlign"));
    attribute("name", alignmentName);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const builders::GradePoint& p = points[i];
      const QString text = number(startStation_ + p.stake) + QLatin1Char(' ') + number(p.elevation);
      // The first and last points have a neighbour on one side only, so there is no change of
      // grade to form a curve from. They are written as PVIs whatever their radius.
      const bool inner = i > 0 && i + 1 < points.size();
      if (!inner || p.radius <= 0.0) {
        xml_.writeTextElement(QStringLiteral("PVI"), text);
        continue;
      }
      // Grades are rise over run as plain ratios, not percent, which the length below relies on.
      // Neighbouring points must have different stakes.
      const double gradeIn = (p.elevation - points[i - 1].elevation) / (p.stake - points[i - 1].stake);
      const double gradeOut = (points[i + 1].elevation - p.elevation) / (points[i + 1].stake - p.stake);
      xml_.writeStartElement(QStringLiteral("ParaCurve"));
      // With radius 2000, a grade in of 0.03 and a grade out of -0.02, the length is 2000 * 0.05 =
      // 100. The absolute value makes it positive for crests and sags alike.
      attribute("length", number(p.radius * std::fabs(gradeOut - gradeIn)));
      // The text comes after the length attribute, which could no longer be added once characters
      // are written.
      xml_.writeCharacters(text);
      xml_.writeEndElement();
    }
    xml_.writeEndElement();
    xml_.writeEndElement();
  }

  // A section that is not whole says so in its description, which viewers show, and in a Feature
  // that programs can read; a stake skipped for want of a section is a Feature of the CrossSects
  // with its station, as it has no geometry to write.
  void crossSections(const SectionRun& run) {
    const std::vector<VolumeInterval> volumes = averageEndAreaVolumes(run.records());
    xml_.writeStartElement(QStringLiteral("CrossSects"));
    for (std::size_t i = 0; i < run.sections.size(); ++i) {
      const SectionRecord& s = run.sections[i];
      xml_.writeStartElement(QStringLiteral("CrossSect"));
      attribute("sta", number(startStation_ + s.stake));
      attribute("name", QString::fromStdString(run.stakeTexts[i]));
      if (s.status != SectionStatus::Ok) attribute("desc", QString::fromStdString(statusNote(s.status, s.problem)));
      attribute("areaCut", QString::fromStdString(shortestNumber(s.cut)));
      attribute("areaFill", QString::fromStdString(shortestNumber(s.fill)));
      // A volume belongs to the stretch between two sections and is written on the later one:
      // entry 0 goes on section 1, and the first section has none. The second test keeps the index
      // inside the list when it is shorter than the run.
      if (i > 0 && i - 1 < volumes.size()) {
        const UnitSystem system = project_.project().settings.units;
        // Converted to the unit that units() declares, so a feet project has cubic yards here,
        // while the areas above are written as they are.
        attribute("volumeCut", number(volumeInUnits(system, volumes[i - 1].cut), 3));
        attribute("volumeFill", number(volumeInUnits(system, volumes[i - 1].fill), 3));
      }
      if (!s.ground.empty()) {
        xml_.writeStartElement(QStringLiteral("CrossSectSurf"));
        attribute("name", QLatin1String(kGroundSurfaceName));
        // The ground is one text of alternating offsets and elevations, unlike the design lines,
        // which have an element per point. Every pair adds a space, and the last one is trimmed.
        QString list;
        for (const CRdVec2d& p : s.ground) list += offsetElevation(s, p) + QLatin1Char(' ');
        xml_.writeTextElement(QStringLiteral("PntList2D"), list.trimmed());
        xml_.writeEndElement();
      }
      designLine(s, kOutlineSurfaceName, outlineOf(s));
      // A section can have several polylines with this code. Each becomes a surface of its own
      // under the same name, so readers must not take the name as unique within a CrossSect.
      for (const std::vector<CRdVec2d>& steps : s.polylinesWithCode(kCutStepCode))
        designLine(s, kCutStepsSurfaceName, steps);
      for (const std::vector<CRdVec2d>& top : s.polylinesWithCode(pavix::standin::kFinishedGradeCode))
        designLine(s, kFinishedGradeSurfaceName, top);
      // The enclosing CrossSect already has the station and the stake text, so they are not
      // repeated.
      if (s.status != SectionStatus::Ok) statusFeature(s, run.stakeTexts[i], false);
      xml_.writeEndElement();
    }
    // Skipped stakes come after all CrossSect elements, not in their place along the road, so each
    // Feature has to carry its own station.
    for (std::size_t i = 0; i < run.skipped.size(); ++i) statusFeature(run.skipped[i], run.skippedStakeTexts[i], true);
    xml_.writeEndElement();
  }

  // <Feature name="section status" source="quillet"> with the status and the problem as Properties,
  // and the station and stake text where the Feature does not sit in the section's own CrossSect.
  void statusFeature(const SectionRecord& s, const std::string& stakeText, bool withStation) {
    xml_.writeStartElement(QStringLiteral("Feature"));
    attribute("name", QLatin1String(kSectionStatusFeatureName));
    attribute("source", QStringLiteral("quillet"));
    if (withStation) {
      property("sta", number(startStation_ + s.stake));
      property("name", QString::fromStdString(stakeText));
    }
    property("status", QLatin1String(statusText(s.status)));
    property("problem", QString::fromStdString(s.problem));
    xml_.writeEndElement();
  }

  // Label and value are attributes of an empty element, so an empty problem text still gives a
  // Property with an empty value.
  void property(const char* label, const QString& value) {
    xml_.writeEmptyElement(QStringLiteral("Property"));
    attribute("label", QLatin1String(label));
    attribute("value", value);
  }

  void designLine(const SectionRecord& s, const char* name, const std::vector<CRdVec2d>& points) {
    // A section may lack a line, and then no surface is written for it. The callers rely on this
    // and pass what they have untested.
    if (points.empty()) return;
    xml_.writeStartElement(QStringLiteral("DesignCrossSectSurf"));
    attribute("name", QLatin1String(name));
    attribute("closedArea", QStringLiteral("false"));
    for (const CRdVec2d& p : points) xml_.writeTextElement(QStringLiteral("CrossSectPnt"), offsetElevation(s, p));
    xml_.writeEndElement();
  }

  // Section points are floats relative to the centre; written with the centre added back.
  static QString offsetElevation(const SectionRecord& s, const CRdVec2d& p) {
    // With the centre at elevation 102.5, a point at x = -3 and y = -0.25 is written as -3, then
    // 102.25. The offset stays relative to the centre line.
    return number(p.x) + QLatin1Char(' ') + number(s.centerElevation + p.y);
  }

  void surface() {
    const builders::TerrainMesh& mesh = project_.terrainMesh();
    // The name the terrain was given in the project, or "Terrain" when there is none.
    const std::string& given = project_.project().terrain.landXml.name;
    const HostSettings& settings = project_.project().settings;
    xml_.writeStartElement(QStringLiteral("Surfaces"));
    xml_.writeStartElement(QStringLiteral("Surface"));
    attribute("name", given.empty() ? QStringLiteral("Terrain") : QString::fromStdString(given));
    xml_.writeStartElement(QStringLiteral("Definition"));
    attribute("surfType", QStringLiteral("TIN"));
    xml_.writeStartElement(QStringLiteral("Pnts"));
    for (std::size_t i = 0; i < mesh.points.size(); ++i) {
      const CRdVec3Base<double>& p = mesh.points[i];
      xml_.writeStartElement(QStringLiteral("P"));
      // Ids start at 1 while the mesh counts from 0. The faces below add the same 1, and the two
      // must stay in step.
      attribute("id", QString::number(i + 1));
      // Only the plan position is converted to survey coordinates; z goes out as the mesh has it.
      xml_.writeCharacters(pointText(surveyPoint(settings, p.x, p.y)) + QLatin1Char(' ') + number(p.z));
      xml_.writeEndElement();
    }
    xml_.writeEndElement();
    xml_.writeStartElement(QStringLiteral("Faces"));
    // Each face is the ids of its three corners: mesh indices 0, 1 and 2 are written as 1 2 3.
    for (const pavix::CRBTin::Face& f : mesh.faces)
      xml_.writeTextElement(QStringLiteral("F"), QString::number(f[0] + 1) + QLatin1Char(' ') +
                                                     QString::number(f[1] + 1) + QLatin1Char(' ') +
                                                     QString::number(f[2] + 1));
    xml_.writeEndElement();
    xml_.writeEndElement();
    xml_.writeEndElement();
    xml_.writeEndElement();
  }

  HostProject& project_;
  // Held by reference like the project, so both must outlive the writer.
  const LandXmlParts& parts_;
  // Must stay declared before xml_, which is constructed with its address and writes into it;
  // members are initialised in the order of declaration.
  QByteArray bytes_;
  QXmlStreamWriter xml_;
  double startStation_ = 0.0;
};

}  // namespace

std::string landXmlDocument(HostProject& project, const SectionRun* sections, const LandXmlParts& parts,
                            const std::string& stamp) {
  // A fresh writer for each document, as bytes_ and the element stack of xml_ are used up by one.
  // It lives until the end of this statement, and the string is returned by value.
  return Writer(project, parts).document(sections, stamp);
}

}  // namespace quillet::cli
