// Fuzzes the LandXML import: the parser on any bytes, the host objects of what it accepts, and the
// areas of the cross sections it holds. A file it cannot use must end in BuildError; a coordinate
// beyond float range in a section may end in the float conversion's overflow; nothing else.
#include <QBuffer>
#include <QByteArray>
#include <boost/numeric/conversion/converter_policies.hpp>

#include "Quillet/RoadSectionUtils.h"
#include "builders/BuilderErrors.h"
#include "builders/LandXmlParser.h"
#include "builders/LandXmlProject.h"

namespace {

// The areas of an alignment's cross sections between their first two named lines.
void measureCrossSections(const quillet::builders::LandXmlAlignment& alignment) {
  if (alignment.crossSections.empty() || alignment.crossSections.front().surfaces.size() < 2) return;
  const auto& surfaces = alignment.crossSections.front().surfaces;
  pavix::CRBSectionArr sections =
      quillet::builders::landXmlCrossSections(alignment, surfaces[0].name, surfaces[1].name);
  try {
    pavix::RoadSectionUtils::CalcSectionsArea(sections, false);
  } catch (const boost::numeric::positive_overflow&) {
  } catch (const boost::numeric::negative_overflow&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  try {
    const quillet::builders::landxml::Document document =
        quillet::builders::landxml::parseLandXml(device, QStringLiteral("fuzz.xml"));
    const quillet::builders::LandXmlProject project = quillet::builders::projectOf(document);
    for (const auto& alignment : project.alignments) measureCrossSections(alignment);
  } catch (const quillet::builders::BuildError&) {
  }
  return 0;
}
