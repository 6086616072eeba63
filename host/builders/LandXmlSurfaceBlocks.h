// The points and faces blocks of TIN surfaces (Pnts and Faces), read straight from a file's bytes
// before the XML reader sees the file. They hold nearly all of a terrain file, and the XML reader
// spends most of its time on their markup.
//
// Only blocks in the plain shape exporters write are read here, and only when every value in them
// reads as the XML reader's path would read it without complaint: anything else (a comment, an
// entity, an unusual attribute, a malformed number, too many points) is left in the file for the
// XML reader, which then reads it, or reports it, exactly as it always has.
#pragma once
#include "builders/LandXmlModel.h"

#include <QByteArray>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace quillet::builders::landxml {

// Where a start tag ends as the XML reader counts it: its line (from 1) and the column just after
// its '>' (from 0).
struct TagEnd {
  qint64 line = 0;
  qint64 column = 0;
  bool operator<(const TagEnd& other) const { return std::pair(line, column) < std::pair(other.line, other.column); }
};

class SurfaceBlocks {
 public:
  // Reads the blocks of `data` that can be read here and leaves in `data` only the line ends of
  // their contents, so that the XML reader sees empty Pnts and Faces elements on the same lines.
  // Files in an encoding that is not a superset of ASCII, files with a document type, CDATA
  // sections or lone carriage returns are left whole.
  static SurfaceBlocks takeFrom(QByteArray& data);

  // The points of the Pnts element whose start tag ends at `end`, taken out; nullopt when its
  // block was left in the file.
  std::optional<std::vector<SurfacePoint>> takePoints(const TagEnd& end);
  // The same for the faces of a Faces element.
  std::optional<std::vector<Face>> takeFaces(const TagEnd& end);

  // The offset in the file as given of `offset` in the bytes that `takeFrom` left.
  qint64 originalOffset(qint64 offset) const;

 private:
  std::map<TagEnd, std::vector<SurfacePoint>> points_;
  std::map<TagEnd, std::vector<Face>> faces_;
  // For each block taken out, in order: where its content ends in the bytes left, and how many
  // bytes had been taken out up to there.
  std::vector<std::pair<qint64, qint64>> removed_;
};

}  // namespace quillet::builders::landxml
