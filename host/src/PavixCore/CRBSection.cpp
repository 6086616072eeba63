// The stand-in's cross-section: its lines, the ground line chained from them, and stored areas.
#include "PavixCore/CRBSection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "PavixCore/StandinSectionLine.h"

namespace pavix {
namespace {

CRdVec2d toVec(const SectionPoint& p) { return CRdVec2d(p.x, p.y); }

bool isDesignLine(const ISectionLine& line) {
  return !line.HasCode(ISectionLine::GroundLine) && !line.HasCode(ISectionLine::CutStepLine);
}

struct Piece {
  CRdVec2d a;
  CRdVec2d b;
};

// Whether the left ends are numbers in ascending order.
bool leftEndsInOrder(const std::vector<Piece>& pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (std::isnan(pieces[i].a.x) || (i > 0 && pieces[i].a.x < pieces[i - 1].a.x)) return false;
  }
  return true;
}

// The code-36 lines as pieces running left to right, ordered by their left end (lines of equal
// left x keep the order in which they were added).
std::vector<Piece> groundPieces(const std::vector<std::shared_ptr<ISectionLine>>& lines) {
  std::vector<Piece> pieces;
  pieces.reserve(lines.size());
  for (const auto& line : lines) {
    if (!line || !line->HasCode(ISectionLine::GroundLine)) continue;
    Piece piece{toVec(line->StartPoint()), toVec(line->EndPoint())};
    if (piece.a.x > piece.b.x) std::swap(piece.a, piece.b);
    pieces.push_back(piece);
  }
  // Ground lines usually come in order already, and a stable sort leaves ordered numbers as they are.
  if (!leftEndsInOrder(pieces)) {
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& l, const Piece& r) { return l.a.x < r.a.x; });
  }
  return pieces;
}

std::optional<float> storedArea(const std::map<ISectionLine::ECode, float>& areas, ISectionLine::ECode code) {
  const auto it = areas.find(code);
  if (it == areas.end()) return std::nullopt;
  return it->second;
}

}  // namespace

void CRBSection::CrossRange(float& left, float& right) const {
  if (fixedCrossRange_) {
    left = fixedCrossRange_->first;
    right = fixedCrossRange_->second;
    return;
  }
  bool any = false;
  float lo = 0.0f;
  float hi = 0.0f;
  for (const auto& line : lines_) {
    if (!line || !isDesignLine(*line)) continue;
    for (const SectionPoint& p : {line->StartPoint(), line->EndPoint()}) {
      lo = any ? std::min(lo, p.x) : p.x;
      hi = any ? std::max(hi, p.x) : p.x;
      any = true;
    }
  }
  left = lo;
  right = hi;
}

void CRBSection::SetCrossRange(float left, float right) { fixedCrossRange_ = std::make_pair(left, right); }

ISectionLine* CRBSection::AddLine(const SectionPoint& start, const SectionPoint& end,
                                  const std::initializer_list<ISectionLine::ECode>& codes) {
  // The two points may be references into points_ itself, which the first push_back can move:
  // take them by value first.
  const SectionPoint startPoint = start;
  const SectionPoint endPoint = end;
  const int startIndex = static_cast<int>(points_.size());
  points_.push_back(startPoint);
  points_.push_back(endPoint);
  return AddLineByIndex(startIndex, startIndex + 1, codes);
}

ISectionLine* CRBSection::AddLineByIndex(int startIndex, int endIndex,
                                         const std::initializer_list<ISectionLine::ECode>& codes) {
  const auto pointAt = [this](int i) {
    return i >= 0 && i < static_cast<int>(points_.size()) ? points_[static_cast<std::size_t>(i)] : SectionPoint{};
  };
  auto line = std::make_shared<standin::StandinSectionLine>(pointAt(startIndex), startIndex, pointAt(endIndex),
                                                            endIndex, std::vector<ISectionLine::ECode>(codes));
  lines_.push_back(line);
  return line.get();
}

bool CRBSection::GetSurfaceLine(std::vector<CRdVec2d>& ground) const {
  ground.clear();
  const std::vector<Piece> pieces = groundPieces(lines_);
  ground.reserve(pieces.size() + 1);
  for (Piece piece : pieces) {
    // A vertical piece may be stored either way round; turn it to continue the chain.
    if (!ground.empty() && piece.b == ground.back() && piece.a != ground.back()) std::swap(piece.a, piece.b);
    if (ground.empty() || piece.a != ground.back()) ground.push_back(piece.a);
    ground.push_back(piece.b);
  }
  return !ground.empty();
}

void CRBSection::SetFillArea(ISectionLine::ECode code, float area) { fillAreas_[code] = area; }

void CRBSection::SetDigArea(ISectionLine::ECode code, float area) { digAreas_[code] = area; }

std::optional<float> CRBSection::GetFillArea(ISectionLine::ECode code) const { return storedArea(fillAreas_, code); }

std::optional<float> CRBSection::GetDigArea(ISectionLine::ECode code) const { return storedArea(digAreas_, code); }

bool CRBSection::isEmpty() const {
  return std::none_of(lines_.begin(), lines_.end(), [](const auto& line) { return line != nullptr; });
}

void CRBSection::ClearDigStepLine() {
  lines_.erase(std::remove_if(lines_.begin(), lines_.end(),
                              [](const auto& line) { return line && line->HasCode(ISectionLine::CutStepLine); }),
               lines_.end());
}

}  // namespace pavix
