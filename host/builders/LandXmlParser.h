// Reads a LandXML file (1.0, 1.1, 1.2 or the Inframodel variant) into the plain model, in one pass.
#pragma once
#include "builders/LandXmlModel.h"
#include "builders/LandXmlProgress.h"

#include <QString>

#include <optional>

class QIODevice;

namespace quillet::builders::landxml {

// Whether the TIN surfaces of a file are read, or skipped (checked only for well-formed XML) by a
// caller that has no use for them.
enum class SurfaceUse { kRead, kSkip };

// The length unit of a file's own linear unit, as a road is shown: metres for the metric units, the
// US survey foot for it, the international foot for foot, inch and mile. In metres.
double projectUnitOfFile(double metresPerLinearUnit);

// Reads the file at `path`. UTF-8 with or without a byte order mark and any encoding named in the
// XML declaration (ISO-8859-1 among them) are read; a file that names no encoding must be UTF-8.
// Lines are counted as editors count them (a CR CR LF line end is one line). Values come out in
// `metresPerUnit` (metres by default; nullopt: projectUnitOfFile of the file's linear unit) and
// radians whatever units the file declares. Elements of other namespaces and LandXML
// elements that carry nothing for the host objects are skipped; a LandXML element that would
// change the geometry but is not supported is an error. `progress` (when given) hears how far the
// reading of a large file has got.
// Throws BuildError with "FILE:LINE: Element: problem" on malformed XML, a malformed number, a
// missing required value or an unsupported construct.
Document parseLandXmlFile(const QString& path, std::optional<double> metresPerUnit = 1.0,
                          ReadProgressListener* progress = nullptr, SurfaceUse surfaces = SurfaceUse::kRead);

// The same from an open device; `fileName` is what the messages call it.
Document parseLandXml(QIODevice& device, const QString& fileName, std::optional<double> metresPerUnit = 1.0,
                      ReadProgressListener* progress = nullptr, SurfaceUse surfaces = SurfaceUse::kRead);

}  // namespace quillet::builders::landxml
