// Reads a LandXML file (1.0, 1.1, 1.2 or the Inframodel variant) into the plain model, in one pass.
//
// Values are read as written and converted to the output length unit and radians once the whole file is read,
// because the schema lets the Units element stand anywhere among the root's children.
#include "builders/LandXmlParser.h"

#include "builders/BuilderErrors.h"
#include "builders/InputLimits.h"
#include "builders/LandXmlEncodingChecks.h"
#include "builders/LandXmlProgress.h"
#include "builders/LandXmlSurfaceBlocks.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace quillet::builders::landxml {
namespace {

// The file names an angle unit once for the whole document, so the parser resolves that name to
// one of these values and converts directions after the last element has been read.
enum class AngleUnit { Radians, Grads, DecimalDegrees, DegreesMinutesSeconds };

constexpr double kPi = 3.14159265358979323846;

// Compares the whole URI exactly, with no prefix or case tolerance. The root must pass this test,
// and nextChild skips children that fail it, so vendor extensions in a namespace of their own
// never reach the element readers.
bool isLandXmlNamespace(const QStringRef& uri) {
  static const char* const kKnown[] = {
      "http://www.landxml.org/schema/LandXML-1.0",
      "http://www.landxml.org/schema/LandXML-1.1",
      "http://www.landxml.org/schema/LandXML-1.2",
      "http://www.inframodel.fi/inframodel",
  };
  if (uri.isEmpty()) return true;  // some exporters declare no namespace at all
  for (const char* known : kKnown) {
    if (uri == QLatin1String(known)) return true;
  }
  return false;
}

// Unit names, `rot`, `surfType` and INF are matched without regard to case. Element names go
// through Parser::is, which is case-sensitive.
bool sameName(const QStringRef& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Metres per unit, or 0 for a name that is not a LandXML linear unit.
double metresPerUnit(const QStringRef& name) {
  struct Known {
    const char* name;
    double metres;
  };
  static const Known kUnits[] = {
      {"millimeter", 0.001},
      {"centimeter", 0.01},
      {"meter", 1.0},
      {"kilometer", 1000.0},
      {"foot", 0.3048},
      {"inch", 0.0254},
      {"mile", 1609.344},
      {"IntnlFoot", 0.3048},              // the international foot under the name later schemas give it
      {"USSurveyFoot", 1200.0 / 3937.0},  // the US survey foot is defined as 1200/3937 m
      {"IntnlFoot", 0.3048},              // the LandXML 1.2 name of the international foot
  };
  // A linear scan where the first match wins. The 0 returned for an unknown name cannot be a real
  // factor, and linearFactor relies on that to report the name as an error.
  for (const Known& unit : kUnits) {
    if (sameName(name, unit.name)) return unit.metres;
  }
  return 0.0;
}

// An unknown name gives nullopt rather than a default, so that angleUnit can stop with a message
// instead of reading directions in the wrong unit.
std::optional<AngleUnit> angleUnitNamed(const QStringRef& name) {
  if (sameName(name, "radians")) return AngleUnit::Radians;
  if (sameName(name, "grads")) return AngleUnit::Grads;
  if (sameName(name, "decimal degrees") || sameName(name, "degrees")) return AngleUnit::DecimalDegrees;
  if (sameName(name, "decimal dd.mm.ss")) return AngleUnit::DegreesMinutesSeconds;
  return std::nullopt;
}

// dd.mmss: whole degrees, then two digits of minutes, then seconds with their decimals.
double degreesOfDms(double value) {
  const double magnitude = std::fabs(value);
  const double degrees = std::floor(magnitude);
  const double minutesAndSeconds = (magnitude - degrees) * 100.0;
  // The small addend absorbs binary rounding. For 0.29 the product is 28.999999999999996, and a
  // plain floor would give 28 minutes and 100 seconds, or 0.4944 degrees, instead of 29 minutes,
  // or 0.4833. The seconds may then come out negative by a negligible amount.
  const double minutes = std::floor(minutesAndSeconds + 1e-9);
  const double seconds = (minutesAndSeconds - minutes) * 100.0;
  return std::copysign(degrees + minutes / 60.0 + seconds / 3600.0, value);
}

// Only the unit changes here; the zero direction and the sense of rotation stay as the exporter
// wrote them. For example 100 grads and 90 decimal degrees both become pi/2.
double toRadians(double value, AngleUnit unit) {
  switch (unit) {
    case AngleUnit::Radians: return value;
    case AngleUnit::Grads: return value * kPi / 200.0;
    case AngleUnit::DecimalDegrees: return value * kPi / 180.0;
    case AngleUnit::DegreesMinutesSeconds: return degreesOfDms(value) * kPi / 180.0;
  }
  return value;
}

// From the file's units to the output length unit and radians: the factor of plan lengths and
// stations, that of elevations, and the unit of directions.
struct OutputScale {
  // Plan lengths and elevations have separate factors because a file may declare different units
  // for them. Both are already divided by the output unit, so each value needs one multiplication.
  double plan = 1.0;
  double elevation = 1.0;
  AngleUnit direction = AngleUnit::Radians;
};

// An absent value stays absent, so later code can still tell "not given" from zero. An infinite
// radius stays infinite, since the factors are positive.
void scaled(std::optional<double>& value, double factor) {
  if (value) *value *= factor;
}

void planPointToOutput(std::optional<PlanPoint>& p, const OutputScale& to) {
  if (!p) return;
  p->x *= to.plan;
  p->y *= to.plan;
  // The optional third coordinate is a height and takes the elevation factor, unlike the two
  // before it.
  scaled(p->z, to.elevation);
}

// Each conversion multiplies in place, so it must run exactly once per element. A new length or
// direction field of GeomElement has to be added to one of the two lists here, or it stays in the
// file's unit.
void geomElementToOutput(GeomElement& e, const OutputScale& to) {
  planPointToOutput(e.start, to);
  planPointToOutput(e.end, to);
  planPointToOutput(e.center, to);
  planPointToOutput(e.pi, to);
  // The list holds pointers so that the loop changes the element's own fields rather than copies
  // of them.
  for (std::optional<double>* value :
       {&e.staStart, &e.length, &e.radius, &e.chord, &e.radiusStart, &e.radiusEnd, &e.tanLong, &e.tanShort}) {
    scaled(*value, to.plan);
  }
  for (std::optional<double>* value : {&e.dir, &e.dirStart, &e.dirEnd}) {
    if (*value) **value = toRadians(**value, to.direction);
  }
}

// All three values are positions along the alignment, so they take the plan factor. The two
// optional ones may be absent, while `staAhead` is required by readStaEquation.
void staEquationToOutput(StaEquation& q, const OutputScale& to) {
  scaled(q.staInternal, to.plan);
  scaled(q.staBack, to.plan);
  q.staAhead *= to.plan;
}

// The length of a vertical curve is measured horizontally, so it follows the plan factor, and the
// radius is scaled with it. Of the vertex's values, the elevation alone uses the elevation factor.
void profAlignToOutput(ProfAlign& profile, const OutputScale& to) {
  for (ProfileVertex& vertex : profile.vertices) {
    vertex.station *= to.plan;
    vertex.elevation *= to.elevation;
    scaled(vertex.length, to.plan);
    scaled(vertex.radius, to.plan);
  }
}

void profSurfToOutput(ProfSurf& profile, const OutputScale& to) {
  for (StationElevation& p : profile.points) {
    p.station *= to.plan;
    p.elevation *= to.elevation;
  }
}

// Offsets are horizontal distances and share the station's factor; the heights of the same points
// use the elevation factor.
void crossSectToOutput(CrossSect& section, const OutputScale& to) {
  section.station *= to.plan;
  for (CrossSectSurf& surface : section.surfaces) {
    for (OffsetElevation& p : surface.points) {
      p.offset *= to.plan;
      p.elevation *= to.elevation;
    }
  }
}

// The one place that passes a whole alignment on for conversion. A new list in Alignment that
// carries lengths must be added here, since the readers store raw values.
void alignmentToOutput(Alignment& a, const OutputScale& to) {
  scaled(a.staStart, to.plan);
  scaled(a.length, to.plan);
  for (GeomElement& e : a.elements) geomElementToOutput(e, to);
  for (StaEquation& q : a.staEquations) staEquationToOutput(q, to);
  for (ProfAlign& profile : a.profAligns) profAlignToOutput(profile, to);
  for (ProfSurf& profile : a.profSurfs) profSurfToOutput(profile, to);
  for (CrossSect& section : a.crossSects) crossSectToOutput(section, to);
}

// Point ids and faces carry no unit, so only the coordinates change.
void surfaceToOutput(Surface& s, const OutputScale& to) {
  for (SurfacePoint& p : s.points) {
    p.x *= to.plan;
    p.y *= to.plan;
    p.z *= to.elevation;
  }
}

// One whitespace-separated token of an element's text, with the line it stands on; it refers into
// that text, which must outlive it.
struct Token {
  QStringRef text;
  int line = 0;
};

// Splits on any run of whitespace, so empty text gives an empty list. The tokens point into the
// caller's string, which is why the callers first put the text in a named local.
std::vector<Token> tokensOf(const QString& text, int firstLine) {
  std::vector<Token> tokens;
  int line = firstLine;
  const int size = text.size();
  int i = 0;
  while (i < size) {
    if (text.at(i).isSpace()) {
      if (text.at(i) == QLatin1Char('\n')) ++line;
      ++i;
      continue;
    }
    const int begin = i;
    while (i < size && !text.at(i).isSpace()) ++i;
    tokens.push_back({text.midRef(begin, i - begin), line});
  }
  return tokens;
}

class Parser {
 public:
  // `blocks` are the surface blocks read from the file before the XML reader gets what is left of it.
  Parser(QIODevice& device, const QString& fileName, qint64 totalBytes, std::optional<double> metresPerUnit,
         ReadProgressListener* progress, SurfaceUse surfaces, SurfaceBlocks blocks)
      : surfaces_(surfaces),
        xml_(&device),
        device_(device),
        progress_(fileName, totalBytes, progress),
        blocks_(std::move(blocks)),
        metresPerOutputUnit_(metresPerUnit) {
    // Must be set before anything is read, because every message from fail begins with it.
    doc_.fileName = fileName;
  }

  // Good for one call per parser: reading consumes the device, and the finished document is moved
  // out. The conversion comes last because the units are certain only after the root's last child.
  Document run() {
    readRoot();
    applyUnits();
    return std::move(doc_);
  }

 private:
  // Builds the "FILE:LINE: ELEMENT: problem" form of message. Element and problem are substituted
  // in one call, so a percent sign followed by a digit in text quoted from the file is not taken
  // for a placeholder.
  [[noreturn]] void fail(int line, const QString& element, const QString& problem) const {
    throw BuildError(QStringLiteral("%1:%2: %3: %4").arg(doc_.fileName).arg(line).arg(element, problem).toStdString());
  }

  // One more element than `limit` allows has been met at the current line.
  [[noreturn]] void failTooMany(std::size_t count, std::size_t limit, const char* what, const char* owner) const {
    // `count` is the number already accepted, so the message names one more than that.
    fail(line(), name(), QString::fromStdString(tooManyText(count + 1, limit, what, owner)));
  }

  // The reader's current position, which moves on as text and children are read. Code that wants
  // the line of an element therefore stores it right after the start tag, before calling text() or
  // nextChild().
  int line() const { return static_cast<int>(xml_.lineNumber()); }
  // Identifies an opening tag by where it ends. It is the key for looking up a block read ahead,
  // so it must be taken while the reader still stands on that tag.
  TagEnd tagEnd() const { return TagEnd{xml_.lineNumber(), xml_.columnNumber()}; }
  // The device holds what was left after the surface blocks were taken, so its position is mapped
  // back to an offset in the full data before it is reported.
  void showProgress() { progress_.update(blocks_.originalOffset(device_.pos())); }
  QString name() const { return xml_.name().toString(); }
  bool is(const char* element) const { return xml_.name() == QLatin1String(element); }

  void failOnXmlError() const {
    if (xml_.hasError()) fail(line(), QStringLiteral("XML"), xml_.errorString());
  }

  // Moves to the next child element of the current one, skipping elements of other namespaces;
  // false at the current element's end.
  bool nextChild() {
    // Each child for which this returns true must be consumed up to its end tag, by skip(), text()
    // or a nextChild() loop that runs to false. Otherwise the child's own end tag would be taken
    // for the parent's. A false result means that the current element's end tag has been read.
    while (!xml_.atEnd()) {
      const QXmlStreamReader::TokenType token = xml_.readNext();
      // Reports once every 4096 tokens, which keeps the listener from being called for each small
      // element.
      if ((++tokenCount_ & 0xFFF) == 0) showProgress();
      if (token == QXmlStreamReader::EndElement) return false;
      if (token != QXmlStreamReader::StartElement) continue;
      if (isLandXmlNamespace(xml_.namespaceUri())) return true;
      // An error met while skipping makes atEnd() true, so the loop ends and failOnXmlError
      // reports it.
      xml_.skipCurrentElement();
    }
    failOnXmlError();
    // Running out of tokens is never a normal end of a child list, since that is reported by the
    // end tag. This call throws, so the function needs no return value here.
    fail(line(), QStringLiteral("XML"), QStringLiteral("the file ends inside an element"));
  }

  // Leaves the reader on the element's end tag, which is the state nextChild expects before its
  // next call.
  void skip() {
    xml_.skipCurrentElement();
    failOnXmlError();
  }

  // Moves to the next child element called `element`, skipping the others; false at the current
  // element's end.
  bool nextChildNamed(const char* element) {
    while (nextChild()) {
      if (is(element)) return true;
      skip();
    }
    return false;
  }

  QString text() {
    // In its default mode readElementText raises an error when it meets a child element, so an
    // element that should hold just text fails here. On success the reader stands on the end tag,
    // and the element's attributes are no longer available.
    QString content = xml_.readElementText();
    failOnXmlError();
    return content;
  }

  double number(const Token& token, const QString& element) const {
    bool ok = false;
    const double value = token.text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) fail(token.line, element, QStringLiteral("malformed number \"%1\"").arg(token.text));
    // Every value must stay finite in metres, whatever unit it turns out to be in.
    if (!std::isfinite(value * kLargestUnitInMetres)) fail(token.line, element, QStringLiteral("number out of range \"%1\"").arg(token.text));
    return value;
  }

  // Ids are parsed as 64-bit integers, so text such as "12.0" or a value beyond that range is an
  // error.
  std::int64_t pointId(const Token& token, const QString& element) const {
    bool ok = false;
    const qlonglong value = token.text.toLongLong(&ok);
    if (!ok) fail(token.line, element, QStringLiteral("malformed point id \"%1\"").arg(token.text));
    return value;
  }

  // A numeric attribute; "INF" (any case) reads as +infinity where `infinityAllowed`.
  std::optional<double> numberAttribute(const char* attribute, bool infinityAllowed = false) const {
    // Kept in a local because `value` refers into it. An absent attribute gives nullopt, while one
    // that is present but empty goes on to number() and is reported as malformed.
    const QXmlStreamAttributes attributes = xml_.attributes();
    if (!attributes.hasAttribute(QLatin1String(attribute))) return std::nullopt;
    const QStringRef value = attributes.value(QLatin1String(attribute));
    if (infinityAllowed && (sameName(value.trimmed(), "INF") || sameName(value.trimmed(), "infinity"))) {
      // Returned without passing through number(), which would reject it. An infinite radius means
      // zero curvature, as at the straight end of a spiral.
      return std::numeric_limits<double>::infinity();
    }
    return number(Token{value, line()}, QStringLiteral("%1 %2").arg(name(), QLatin1String(attribute)));
  }

  double requiredNumberAttribute(const char* attribute) const {
    const std::optional<double> value = numberAttribute(attribute);
    if (!value) fail(line(), name(), QStringLiteral("missing attribute %1").arg(QLatin1String(attribute)));
    return *value;
  }

  QString stringAttribute(const char* attribute) const { return xml_.attributes().value(QLatin1String(attribute)).toString(); }

  std::vector<double> numbersOfText(const QString& element) {
    const int first = line();
    // Must be read before text(), which leaves the reader on the end tag, where there are no
    // attributes. The reference matters only when the element has no text; otherwise its own
    // numbers are used.
    const bool byReference = xml_.attributes().hasAttribute(QLatin1String("pntRef"));
    const QString content = text();  // the tokens refer into it
    const std::vector<Token> tokens = tokensOf(content, first);
    if (tokens.empty() && byReference) fail(first, element, QStringLiteral("points given by reference (pntRef) are not supported"));
    std::vector<double> values;
    values.reserve(tokens.size());
    for (const Token& token : tokens) values.push_back(number(token, element));
    return values;
  }

  // The text "100 200 5" gives y = 100, x = 200 and z = 5. With two values z stays unset, which
  // differs from an elevation of 0.
  PlanPoint point(const QString& element) {
    const int first = line();
    const std::vector<double> values = numbersOfText(element);
    if (values.size() != 2 && values.size() != 3) {
      fail(first, element, QStringLiteral("expected northing, easting and optionally elevation, found %1 values").arg(values.size()));
    }
    PlanPoint p;
    p.y = values[0];
    p.x = values[1];
    if (values.size() == 3) p.z = values[2];
    return p;
  }

  void readRoot() {
    // Passes over the XML declaration, comments and any document type until the root's start tag.
    while (!xml_.atEnd() && xml_.readNext() != QXmlStreamReader::StartElement) {
    }
    failOnXmlError();
    if (!xml_.isStartElement()) fail(line(), QStringLiteral("XML"), QStringLiteral("the file holds no element"));
    if (!is("LandXML") || !isLandXmlNamespace(xml_.namespaceUri())) {
      fail(line(), name(), QStringLiteral("not a LandXML file (root element in namespace \"%1\")").arg(xml_.namespaceUri()));
    }
    doc_.version = stringAttribute("version");
    doc_.namespaceUri = xml_.namespaceUri().toString();
    // The children may come in any order, and a repeated Alignments or Surfaces element adds to
    // the same list.
    while (nextChild()) {
      if (is("Units")) {
        readUnits();
      } else if (is("Alignments")) {
        while (nextChildNamed("Alignment")) readAlignment();
      } else if (is("Surfaces") && surfaces_ == SurfaceUse::kRead) {
        while (nextChildNamed("Surface")) readSurface();
      } else {
        // Besides elements the model has no place for, this passes over Surfaces when the caller
        // did not ask for them.
        skip();
      }
    }
    while (!xml_.atEnd()) xml_.readNext();
    // The loop above reads beyond the root's end tag so that malformed content after it is also
    // reported.
    failOnXmlError();
  }

  void readUnits() {
    // Recorded even when no Metric or Imperial child follows, since a line of 0 tells users of the
    // model that the element was absent.
    doc_.units.line = line();
    while (nextChild()) {
      if (!is("Metric") && !is("Imperial")) {
        skip();
        continue;
      }
      // The string references below point into this copy, so it has to live until the end of the
      // loop body.
      const QXmlStreamAttributes attributes = xml_.attributes();
      const QStringRef linear = attributes.value(QLatin1String("linearUnit"));
      // A file that gives no elevation unit measures heights in its linear unit: one with just
      // linearUnit="foot" has elevations in feet too.
      const QStringRef elevation = attributes.hasAttribute(QLatin1String("elevationUnit")) ? attributes.value(QLatin1String("elevationUnit")) : linear;
      // These factors and the direction unit drive applyUnits, while doc_.units keeps the names as
      // written for the caller. If several unit elements appear, the last one decides.
      units_.metresPerLinear = linearFactor(linear, "linearUnit");
      units_.metresPerElevation = linearFactor(elevation, "elevationUnit");
      angleUnit(attributes.value(QLatin1String("angularUnit")), "angularUnit");  // checked; no angle is read
      units_.direction = angleUnit(attributes.value(QLatin1String("directionUnit")), "directionUnit");
      doc_.units.linearUnit = linear.isEmpty() ? QStringLiteral("meter") : linear.toString();
      doc_.units.elevationUnit = elevation.isEmpty() ? doc_.units.linearUnit : elevation.toString();
      if (!attributes.value(QLatin1String("angularUnit")).isEmpty()) doc_.units.angularUnit = attributes.value(QLatin1String("angularUnit")).toString();
      if (!attributes.value(QLatin1String("directionUnit")).isEmpty()) doc_.units.directionUnit = attributes.value(QLatin1String("directionUnit")).toString();
      doc_.units.areaUnit = attributes.value(QLatin1String("areaUnit")).toString();
      doc_.units.volumeUnit = attributes.value(QLatin1String("volumeUnit")).toString();
      doc_.units.metresPerLinearUnit = units_.metresPerLinear;
      doc_.units.metresPerElevationUnit = units_.metresPerElevation;
      skip();
    }
  }

  double linearFactor(const QStringRef& unit, const char* attribute) const {
    // An empty or absent unit counts as metres, matching the default name stored in the model.
    if (unit.isEmpty()) return 1.0;
    const double metres = metresPerUnit(unit);
    if (metres <= 0.0) fail(line(), name(), QStringLiteral("unknown %1 \"%2\"").arg(QLatin1String(attribute), unit));
    return metres;
  }

  AngleUnit angleUnit(const QStringRef& unit, const char* attribute) const {
    // Same rule as for lengths: no name means the default, an unknown name is an error.
    if (unit.isEmpty()) return AngleUnit::Radians;
    const std::optional<AngleUnit> known = angleUnitNamed(unit);
    if (!known) fail(line(), name(), QStringLiteral("unknown %1 \"%2\"").arg(QLatin1String(attribute), unit));
    return *known;
  }

  // Values are stored unconverted, and children are gathered in file order. Several CoordGeom or
  // Profile children add to the same lists of this alignment.
  void readAlignment() {
    Alignment alignment;
    alignment.line = line();
    alignment.name = stringAttribute("name");
    alignment.staStart = numberAttribute("staStart");
    alignment.length = numberAttribute("length");
    while (nextChild()) {
      if (is("CoordGeom")) {
        readCoordGeom(alignment);
      } else if (is("Profile")) {
        readProfile(alignment);
      } else if (is("StaEquation")) {
        readStaEquation(alignment);
      } else if (is("CrossSects")) {
        while (nextChildNamed("CrossSect")) readCrossSect(alignment);
      } else {
        skip();
      }
    }
    doc_.alignments.push_back(std::move(alignment));
  }

  void readCoordGeom(Alignment& alignment) {
    while (nextChild()) {
      // Tested before the child is parsed, so a file with far too many elements stops early and
      // the list never exceeds the limit.
      if (alignment.elements.size() >= kMaxAlignmentElements)
        failTooMany(alignment.elements.size(), kMaxAlignmentElements, "elements", "alignment");
      if (is("Line")) {
        alignment.elements.push_back(readGeomElement(GeomKind::Line));
      } else if (is("Curve")) {
        alignment.elements.push_back(readGeomElement(GeomKind::Curve));
      } else if (is("Spiral")) {
        alignment.elements.push_back(readGeomElement(GeomKind::Spiral));
      } else if (is("Feature")) {
        // A Feature carries extra data rather than a piece of the line, so leaving it out makes no
        // gap in the geometry.
        skip();
      } else {
        // Skipping an unknown piece would silently join its neighbours across a gap, so reading
        // stops instead.
        fail(line(), name(), QStringLiteral("this kind of alignment element is not supported"));
      }
    }
  }

  // A missing `rot` is kept as Unstated rather than guessed, but any other text is refused,
  // because the sense decides to which side the element bends.
  Rotation rotation() const {
    const QStringRef rot = xml_.attributes().value(QLatin1String("rot"));
    if (rot.isEmpty()) return Rotation::Unstated;
    if (sameName(rot, "cw")) return Rotation::Clockwise;
    if (sameName(rot, "ccw")) return Rotation::CounterClockwise;
    fail(line(), name(), QStringLiteral("rot must be \"cw\" or \"ccw\", not \"%1\"").arg(rot));
  }

  GeomElement readGeomElement(GeomKind kind) {
    GeomElement e;
    e.kind = kind;
    e.line = line();
    // All attributes are fetched before nextChild() moves the reader to a child's tag. Attributes
    // that do not belong to this kind are simply absent and stay unset.
    e.staStart = numberAttribute("staStart");
    e.length = numberAttribute("length");
    e.radius = numberAttribute("radius", true);
    e.chord = numberAttribute("chord");
    e.dir = numberAttribute("dir");
    e.dirStart = numberAttribute("dirStart");
    e.dirEnd = numberAttribute("dirEnd");
    e.radiusStart = numberAttribute("radiusStart", true);
    e.radiusEnd = numberAttribute("radiusEnd", true);
    e.tanLong = numberAttribute("tanLong");
    e.tanShort = numberAttribute("tanShort");
    e.rot = rotation();
    e.spiType = stringAttribute("spiType");
    // Saved now because name() gives the child's name once the loop starts. Messages then read
    // like "Curve/Start".
    const QString element = name();
    while (nextChild()) {
      const QString child = element + QLatin1Char('/') + name();
      if (is("Start")) {
        e.start = point(child);
      } else if (is("End")) {
        e.end = point(child);
      } else if (is("Center")) {
        e.center = point(child);
      } else if (is("PI")) {
        e.pi = point(child);
      } else {
        skip();
      }
    }
    return e;
  }

  void readStaEquation(Alignment& alignment) {
    StaEquation equation;
    equation.line = line();
    equation.staAhead = requiredNumberAttribute("staAhead");
    equation.staBack = numberAttribute("staBack");
    equation.staInternal = numberAttribute("staInternal");
    // One of the two is needed to locate the equation along the alignment; `staAhead` alone says
    // only what the stations read afterwards.
    if (!equation.staBack && !equation.staInternal) fail(line(), name(), QStringLiteral("needs staInternal or staBack"));
    skip();
    alignment.staEquations.push_back(equation);
  }

  void readProfile(Alignment& alignment) {
    while (nextChild()) {
      if (is("ProfAlign")) {
        readProfAlign(alignment);
      } else if (is("ProfSurf")) {
        readProfSurf(alignment);
      } else {
        skip();
      }
    }
  }

  void readProfAlign(Alignment& alignment) {
    ProfAlign profile;
    profile.line = line();
    profile.name = stringAttribute("name");
    while (nextChild()) {
      // The vertices keep the order in which the file lists them, whatever their kinds, so grades
      // can be followed from one to the next.
      if (is("PVI")) {
        profile.vertices.push_back(readVertex(VerticalKind::Pvi));
      } else if (is("ParaCurve")) {
        profile.vertices.push_back(readVertex(VerticalKind::ParaCurve));
      } else if (is("CircCurve")) {
        profile.vertices.push_back(readVertex(VerticalKind::CircCurve));
      } else if (is("UnsymParaCurve")) {
        // Stops rather than skips, since a profile without this vertex would have different grades
        // on both sides of it.
        fail(line(), name(), QStringLiteral("asymmetric vertical curves are not supported"));
      } else {
        skip();
      }
    }
    alignment.profAligns.push_back(std::move(profile));
  }

  ProfileVertex readVertex(VerticalKind kind) {
    ProfileVertex vertex;
    vertex.kind = kind;
    vertex.line = line();
    const QString element = name();
    vertex.length = numberAttribute("length");
    vertex.radius = numberAttribute("radius");
    // Without its length a parabolic curve is undefined, whereas a circular one can be given by
    // its length or its radius. Both attributes are fetched first because reading the text leaves
    // the start tag.
    if (kind == VerticalKind::ParaCurve && !vertex.length) fail(line(), element, QStringLiteral("missing attribute length"));
    if (kind == VerticalKind::CircCurve && !vertex.length && !vertex.radius) {
      fail(line(), element, QStringLiteral("needs a length or a radius"));
    }
    const std::vector<double> values = numbersOfText(element);
    if (values.size() != 2) fail(vertex.line, element, QStringLiteral("expected station and elevation, found %1 values").arg(values.size()));
    vertex.station = values[0];
    vertex.elevation = values[1];
    return vertex;
  }

  // The numbers of a PntList2D, taken two at a time.
  template <typename Pair>
  std::vector<Pair> pairsOfText(const QString& element) {
    // Taken before the text is read, so the message names the line of the list's start tag. An
    // empty list is accepted and gives no pairs.
    const int first = line();
    const std::vector<double> values = numbersOfText(element);
    if (values.size() % 2 != 0) fail(first, element, QStringLiteral("expected pairs of values, found %1 values").arg(values.size()));
    std::vector<Pair> pairs;
    pairs.reserve(values.size() / 2);
    // The two values fill the members of Pair in declaration order, so StationElevation and
    // OffsetElevation must keep the horizontal value first. For example "0 10 5 12" becomes (0,
    // 10) and (5, 12).
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) pairs.push_back(Pair{values[i], values[i + 1]});
    return pairs;
  }

  // Appends the pairs of every PntList2D child of the current element to `points`; `element`
  // names the list in messages.
  template <typename Pair>
  void readPointLists(std::vector<Pair>& points, const QString& element) {
    // Each list is checked for an even count by itself, so a value missing from one list cannot
    // shift the pairs of the next.
    while (nextChildNamed("PntList2D")) {
      const std::vector<Pair> pairs = pairsOfText<Pair>(element);
      points.insert(points.end(), pairs.begin(), pairs.end());
    }
  }

  // The offset and elevation of every CrossSectPnt child of a DesignCrossSectSurf.
  void readDesignPoints(std::vector<OffsetElevation>& points) {
    while (nextChildNamed("CrossSectPnt")) {
      const int first = line();
      const std::vector<double> values = numbersOfText(QStringLiteral("CrossSectPnt"));
      // Each CrossSectPnt holds exactly one pair, unlike a PntList2D, so any other count is an
      // error.
      if (values.size() != 2)
        fail(first, QStringLiteral("CrossSectPnt"),
             QStringLiteral("expected offset and elevation, found %1 values").arg(values.size()));
      points.push_back(OffsetElevation{values[0], values[1]});
    }
  }

  void readProfSurf(Alignment& alignment) {
    ProfSurf profile;
    profile.line = line();
    profile.name = stringAttribute("name");
    readPointLists(profile.points, QStringLiteral("ProfSurf/PntList2D"));
    alignment.profSurfs.push_back(std::move(profile));
  }

  void readCrossSect(Alignment& alignment) {
    if (alignment.crossSects.size() >= kMaxStakes)
      failTooMany(alignment.crossSects.size(), kMaxStakes, "cross sections", "alignment");
    CrossSect section;
    section.line = line();
    section.station = requiredNumberAttribute("sta");
    section.name = stringAttribute("name");
    while (nextChild()) {
      // A fresh surface is prepared for each child, with its line and name taken before its points
      // are read. For children of other kinds it is dropped by the `continue` below.
      CrossSectSurf surface;
      surface.line = line();
      surface.name = stringAttribute("name");
      if (is("CrossSectSurf")) {
        readPointLists(surface.points, QStringLiteral("CrossSectSurf/PntList2D"));
      } else if (is("DesignCrossSectSurf")) {
        surface.design = true;
        readDesignPoints(surface.points);
      } else {
        skip();
        continue;
      }
      // Checked after the points are read, so the list may already be over the limit. failTooMany
      // adds one to its count, hence the subtraction: with a limit of 1000 and 1005 points read,
      // it is given 1004 and reports 1005.
      if (surface.points.size() > kMaxSectionPoints)
        failTooMany(surface.points.size() - 1, kMaxSectionPoints, "points", "cross-section surface");
      section.surfaces.push_back(std::move(surface));
    }
    alignment.crossSects.push_back(std::move(section));
  }

  void readSurface() {
    Surface surface;
    surface.line = line();
    surface.name = stringAttribute("name");
    // Points and faces of several Definition children end up in the same surface. A Definition
    // without `surfType` fails the test below, as an empty name is not TIN.
    while (nextChildNamed("Definition")) {
      surface.surfType = stringAttribute("surfType");
      if (!sameName(QStringRef(&surface.surfType), "TIN")) {
        fail(line(), name(), QStringLiteral("surfType \"%1\" is not supported, only TIN").arg(surface.surfType));
      }
      while (nextChild()) {
        if (is("Pnts")) {
          readPoints(surface);
        } else if (is("Faces")) {
          readFaces(surface);
        } else {
          skip();
        }
      }
    }
    // Runs after all definitions are read, so Faces may stand before Pnts in the file.
    checkFacePoints(surface);
    doc_.surfaces.push_back(std::move(surface));
  }

  // Items of a block read ahead of the XML reader, with the limit that the XML path checks item by
  // item: the first item beyond it is reported.
  template <typename Item>
  void appendBlock(std::vector<Item>& items, std::vector<Item> block, std::size_t limit, const char* element,
                   const char* what) {
    if (items.size() + block.size() > limit) {
      // Relies on `items` being within the limit already, which the callers' loops ensure. With a
      // limit of 10, 7 items present and 5 in the block, the index is 3: the fourth of the block,
      // which is the eleventh overall.
      const Item& beyond = block[limit - items.size()];
      fail(beyond.line, QLatin1String(element), QString::fromStdString(tooManyText(limit + 1, limit, what, "surface")));
    }
    if (items.empty()) {
      // The usual case of a first block takes over the storage instead of copying a possibly very
      // large list.
      items = std::move(block);
    } else {
      items.insert(items.end(), block.begin(), block.end());
    }
    // A block passes no tokens through nextChild, so progress is reported here explicitly.
    showProgress();
  }

  void readPoints(Surface& surface) {
    // The lookup uses the end of the Pnts tag and so must come before any further read. The loop
    // after it still runs when a block is found: it reads the points left for the XML reader and
    // consumes the closing tag.
    if (std::optional<std::vector<SurfacePoint>> block = blocks_.takePoints(tagEnd()))
      appendBlock(surface.points, std::move(*block), kMaxTerrainPoints, "P", "points");
    while (nextChildNamed("P")) {
      if (surface.points.size() >= kMaxTerrainPoints)
        failTooMany(surface.points.size(), kMaxTerrainPoints, "points", "surface");
      SurfacePoint p;
      p.line = line();
      const QStringRef id = xml_.attributes().value(QLatin1String("id"));
      if (id.isEmpty()) fail(p.line, QStringLiteral("P"), QStringLiteral("missing point id"));
      p.id = pointId(Token{id, p.line}, QStringLiteral("P id"));
      const std::vector<double> values = numbersOfText(QStringLiteral("P"));
      if (values.size() != 3) fail(p.line, QStringLiteral("P"), QStringLiteral("expected northing, easting and elevation, found %1 values").arg(values.size()));
      // The same swap as in point(): northing comes first in the text and goes to y. Here the
      // elevation is mandatory, because a terrain point without a height is of no use to a TIN.
      p.y = values[0];
      p.x = values[1];
      p.z = values[2];
      surface.points.push_back(p);
    }
  }

  void readFaces(Surface& surface) {
    // Works as in readPoints: first the block that belongs to this tag, if there is one, then
    // whatever faces remain in the XML.
    if (std::optional<std::vector<Face>> block = blocks_.takeFaces(tagEnd()))
      appendBlock(surface.faces, std::move(*block), kMaxTerrainFaces, "F", "faces");
    while (nextChildNamed("F")) {
      if (surface.faces.size() >= kMaxTerrainFaces)
        failTooMany(surface.faces.size(), kMaxTerrainFaces, "faces", "surface");
      Face face;
      face.line = line();
      face.invisible = xml_.attributes().value(QLatin1String("i")) == QLatin1String("1");
      const QString content = text();  // the tokens refer into it
      const std::vector<Token> tokens = tokensOf(content, face.line);
      if (tokens.size() != 3) fail(face.line, QStringLiteral("F"), QStringLiteral("expected three point ids, found %1").arg(tokens.size()));
      // The ids are stored in the order written, which keeps the winding of the triangle. Whether
      // they exist is tested later by checkFacePoints.
      for (std::size_t k = 0; k < 3; ++k) face.ids[k] = pointId(tokens[k], QStringLiteral("F"));
      surface.faces.push_back(face);
    }
  }

  // Every face must name points of its surface, and every id must be unique; both are found here
  // rather than when the TIN is built so that the message can point at the line.
  void checkFacePoints(const Surface& surface) const {
    // A set gives constant-time lookups on average, which matters with three per face. It is
    // filled completely before the first face is looked at, and invisible faces are checked like
    // the others.
    std::unordered_set<std::int64_t> ids;
    ids.reserve(surface.points.size());
    for (const SurfacePoint& p : surface.points) {
      if (!ids.insert(p.id).second) fail(p.line, QStringLiteral("P"), QStringLiteral("point id %1 appears twice").arg(p.id));
    }
    for (const Face& face : surface.faces) {
      for (std::int64_t id : face.ids) {
        if (ids.count(id) == 0) fail(face.line, QStringLiteral("F"), QStringLiteral("names point %1, which the surface does not have").arg(id));
      }
    }
  }

  void applyUnits() {
    // The caller's unit has priority; otherwise it follows from the file's linear unit. A file in
    // international feet then has a plan factor of 0.3048 / 0.3048 = 1, and its lengths keep the
    // values written.
    const double output = metresPerOutputUnit_ ? *metresPerOutputUnit_ : projectUnitOfFile(units_.metresPerLinear);
    doc_.units.metresPerOutputUnit = output;
    // Dividing by the output unit turns "metres per file unit" into "output units per file unit".
    // With plan in feet, elevations in metres and output in feet, the elevation factor is 1 /
    // 0.3048, about 3.281.
    const OutputScale to{units_.metresPerLinear / output, units_.metresPerElevation / output, units_.direction};
    for (Alignment& a : doc_.alignments) alignmentToOutput(a, to);
    for (Surface& s : doc_.surfaces) surfaceToOutput(s, to);
  }

  struct DeclaredUnits {
    // These defaults, metres and radians, apply when the file has no Units element.
    double metresPerLinear = 1.0;
    double metresPerElevation = 1.0;
    AngleUnit direction = AngleUnit::Radians;
  };

  SurfaceUse surfaces_;
  QXmlStreamReader xml_;
  // Kept beside the XML reader just to ask how far it has read, for showProgress.
  QIODevice& device_;
  ReadProgress progress_;
  SurfaceBlocks blocks_;
  Document doc_;
  DeclaredUnits units_;
  std::optional<double> metresPerOutputUnit_;
  // Unsigned, so it may wrap around in a huge file without harm: the test on its low 12 bits keeps
  // its rhythm.
  unsigned tokenCount_ = 0;
};

}  // namespace

// Exact comparison works because the factors come from the table in metresPerUnit, written with
// the same constants. The two feet differ by about two parts in a million, which is noticeable on
// large coordinates, so they are kept apart. A file in inches is given out in feet, with a plan
// factor of 0.0254 / 0.3048 = 1/12.
double projectUnitOfFile(double metresPerLinearUnit) {
  constexpr double kUsSurveyFoot = 1200.0 / 3937.0;
  constexpr double kFoot = 0.3048;
  if (metresPerLinearUnit == kUsSurveyFoot) return kUsSurveyFoot;
  // Foot, inch and mile are the international ones; the metric units are all shown in metres.
  if (metresPerLinearUnit == kFoot || metresPerLinearUnit == 0.0254 || metresPerLinearUnit == 1609.344) return kFoot;
  return 1.0;
}

Document parseLandXml(QIODevice& device, const QString& fileName, std::optional<double> metresPerUnit,
                      ReadProgressListener* progress, SurfaceUse surfaces) {
  // The line ends are repaired first, so that the encoding check, the block reader and the XML
  // reader all count the same lines.
  QByteArray data = withSingleCarriageReturns(device.readAll());
  checkUtf8(data, fileName);
  // Measured before the blocks are taken out of `data`, because progress is reported in offsets of
  // the full data.
  const qint64 size = data.size();
  SurfaceBlocks blocks = SurfaceBlocks::takeFrom(data);
  // The buffer reads directly from `data`, so it is set up after takeFrom has finished with it,
  // and both must outlive the parser.
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return Parser(buffer, fileName, size, metresPerUnit, progress, surfaces, std::move(blocks)).run();
}

// The path doubles as the file name in error messages. The bytes are loaded whole and wrapped in a
// buffer, so that files and other devices go through the same steps.
Document parseLandXmlFile(const QString& path, std::optional<double> metresPerUnit, ReadProgressListener* progress,
                          SurfaceUse surfaces) {
  QByteArray data = readInputFile(path);
  QBuffer file(&data);
  file.open(QIODevice::ReadOnly);
  return parseLandXml(file, path, metresPerUnit, progress, surfaces);
}

}  // namespace quillet::builders::landxml
