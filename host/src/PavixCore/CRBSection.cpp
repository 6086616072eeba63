// The stand-in's cross-section: its lines, the ground line chained from them, and stored areas.
#include "PavixCore/CRBSection.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "PavixCore/SectionCrossRange.h"
#include "PavixCore/StandinSectionCapacity.h"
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

// A ground line as a piece running left to right.
Piece leftToRight(const ISectionLine& line) {
  Piece piece{toVec(line.StartPoint()), toVec(line.EndPoint())};
  if (piece.a.x > piece.b.x) std::swap(piece.a, piece.b);
  return piece;
}

bool isGroundLine(const std::shared_ptr<ISectionLine>& line) {
  return line && line->HasCode(ISectionLine::GroundLine);
}

// Appends a piece to the chain: its left end unless the chain ends there already, then its right end.
void chainPiece(Piece piece, std::vector<CRdVec2d>& chain) {
  const bool started = !chain.empty();
  // A vertical piece may be stored either way round; turn it to continue the chain.
  if (started && piece.b == chain.back() && piece.a != chain.back()) std::swap(piece.a, piece.b);
  if (!started || piece.a != chain.back()) chain.push_back(piece.a);
  chain.push_back(piece.b);
}

// Chains a piece that comes in order of left ends, `lastLeft` being the left x of the piece chained
// before it. False, with nothing chained, when it is out of order or its left x is not a number:
// the ground lines then have to be sorted first.
bool chainInOrder(const Piece& piece, std::vector<CRdVec2d>& chain, double& lastLeft) {
  if (std::isnan(piece.a.x) || (!chain.empty() && piece.a.x < lastLeft)) return false;
  chainPiece(piece, chain);
  lastLeft = piece.a.x;
  return true;
}

// The chain of all ground lines ordered by their left end (lines of equal left x keep the order in
// which they were added) into `chain` (replaced).
void chainSorted(const std::vector<std::shared_ptr<ISectionLine>>& lines, std::vector<CRdVec2d>& chain) {
  std::vector<Piece> pieces;
  for (const auto& line : lines) {
    if (isGroundLine(line)) pieces.push_back(leftToRight(*line));
  }
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& l, const Piece& r) { return l.a.x < r.a.x; });
  chain.clear();
  for (const Piece& piece : pieces) chainPiece(piece, chain);
}

std::optional<float> storedArea(const std::map<ISectionLine::ECode, float>& areas, ISectionLine::ECode code) {
  const auto it = areas.find(code);
  if (it == areas.end()) return std::nullopt;
  return it->second;
}

}  // namespace

// A block of lines that never grows beyond the capacity it was made with, so a line stays where
// it was made.
struct CRBSection::LineBlock {
  explicit LineBlock(std::size_t capacity) { lines.reserve(capacity); }
  bool full() const { return lines.size() == lines.capacity(); }
  std::vector<standin::StandinSectionLine> lines;
};

// The ground line chained from the first `lineCount` lines of the section's line list, which are
// the section's own lines (their answers never change). `lines` holds them once the section has
// handed its line list out writable, to tell whether the list is still the one chained; holding
// them keeps their addresses from being reused by lines put in their place.
struct CRBSection::GroundChain {
  std::size_t lineCount = 0;
  std::vector<std::shared_ptr<ISectionLine>> lines;
  std::vector<CRdVec2d> points;
  double lastLeft = 0.0;
  // False once a ground line came out of order: then the chain is not the ground line.
  bool inOrder = true;

  void add(const ISectionLine& line) {
    ++lineCount;
    if (inOrder && line.HasCode(ISectionLine::GroundLine)) inOrder = chainInOrder(leftToRight(line), points, lastLeft);
  }
  // A chain that a section may change: its own, or a copy of one that it shares with its copies.
  static std::shared_ptr<GroundChain> own(std::shared_ptr<GroundChain> chain) {
    if (chain && chain.use_count() > 1) return std::make_shared<GroundChain>(*chain);
    return chain;
  }
  // Chains the ground lines among `sectionLines` anew.
  void rechain(const std::vector<std::shared_ptr<ISectionLine>>& sectionLines) {
    points.clear();
    lastLeft = 0.0;
    inOrder = true;
    for (const auto& line : sectionLines) {
      if (inOrder && isGroundLine(line)) inOrder = chainInOrder(leftToRight(*line), points, lastLeft);
    }
  }
};

std::vector<std::shared_ptr<ISectionLine>>& CRBSection::GetLines() {
  if (!linesHandedOut_.value && groundChain_) {
    // Until now the chain follows the line list by construction; from now on the list is compared
    // with the one chained.
    std::shared_ptr<GroundChain> chain = GroundChain::own(std::move(groundChain_));
    chain->lines = lines_;
    groundChain_ = std::move(chain);
  }
  linesHandedOut_.value = true;
  return lines_;
}

bool CRBSection::chainHolds() const {
  if (!groundChain_ || !groundChain_->inOrder) return false;
  return !linesHandedOut_.value || groundChain_->lines == lines_;
}

void CRBSection::chainAddedLine(const ISectionLine& line) {
  // Taken out while it is changed, so that a failure on the way leaves the section without one.
  std::shared_ptr<GroundChain> chain = GroundChain::own(std::move(groundChain_));
  const std::size_t linesBefore = lines_.size() - 1;
  if (!chain || chain->lineCount != linesBefore) {
    // The line list was changed some other way: the chain starts again only with an empty list.
    if (linesBefore != 0) return;
    chain = std::make_shared<GroundChain>();
  }
  // The chain grows with the line list rather than point by point.
  if (chain->points.capacity() < lines_.size() + 1) chain->points.reserve(lines_.capacity() + 1);
  chain->add(line);
  if (linesHandedOut_.value) chain->lines.push_back(lines_.back());
  groundChain_ = std::move(chain);
}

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

struct SectionAccess {
  static void fixCrossRange(CRBSection& section, float left, float right) {
    section.fixedCrossRange_ = std::make_pair(left, right);
  }
  static void reserveLines(CRBSection& section, std::size_t count) {
    if (count == 0) return;
    section.lines_.reserve(section.lines_.size() + count);
    std::shared_ptr<CRBSection::LineBlock>& block = section.lineBlock_.block;
    const std::size_t room = block ? block->lines.capacity() - block->lines.size() : 0;
    // A block part filled stays with the lines made in it; the coming ones get a block of their own.
    if (room < count) block = std::make_shared<CRBSection::LineBlock>(count);
  }
};

void standin::setCrossRange(CRBSection& section, float left, float right) {
  SectionAccess::fixCrossRange(section, left, right);
}

void standin::reserveLines(CRBSection& section, std::size_t count) { SectionAccess::reserveLines(section, count); }

ISectionLine* CRBSection::AddLine(const SectionPoint& start, const SectionPoint& end,
                                  const std::initializer_list<ISectionLine::ECode>& codes) {
  // The two points may be references into points_ itself, which the first push_back can move:
  // take them by value first.
  const SectionPoint startPoint = start;
  const SectionPoint endPoint = end;
  // Codes that a line cannot carry are refused before the points are added.
  [[maybe_unused]] const standin::LineCodes checked(codes);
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
  const standin::LineCodes lineCodes(codes);
  std::shared_ptr<LineBlock>& block = lineBlock_.block;
  if (!block || block->full()) {
    // Blocks grow with the section, from 8 lines to 256, so that small sections stay small.
    const std::size_t capacity = block ? std::min<std::size_t>(2 * block->lines.capacity(), 256) : 8;
    block = std::make_shared<LineBlock>(capacity);
  }
  standin::StandinSectionLine& line = block->lines.emplace_back(pointAt(startIndex), startIndex, pointAt(endIndex),
                                                                endIndex, lineCodes);
  // The section's entry shares ownership of the whole block.
  lines_.push_back(std::shared_ptr<ISectionLine>(block, &line));
  chainAddedLine(line);
  return &line;
}

bool CRBSection::GetSurfaceLine(std::vector<CRdVec2d>& ground) const {
  if (chainHolds()) {
    ground = groundChain_->points;
    return !ground.empty();
  }
  ground.clear();
  ground.reserve(lines_.size() + 1);
  // Ground lines usually come in order of their left ends: they are chained as they are read, and
  // only when one is out of order (or its left x is not a number) are they all sorted first.
  double lastLeft = 0.0;
  for (const auto& line : lines_) {
    if (!isGroundLine(line)) continue;
    if (!chainInOrder(leftToRight(*line), ground, lastLeft)) {
      chainSorted(lines_, ground);
      break;
    }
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
  // The chain follows the lines that stay when it was chained from this very list; otherwise the
  // section goes without one.
  std::shared_ptr<GroundChain> chain = chainHolds() ? GroundChain::own(std::move(groundChain_)) : nullptr;
  groundChain_.reset();
  bool groundRemoved = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::shared_ptr<ISectionLine>& line = lines_[i];
    if (line && line->HasCode(ISectionLine::CutStepLine)) {
      groundRemoved = groundRemoved || line->HasCode(ISectionLine::GroundLine);
      continue;
    }
    if (kept != i) lines_[kept] = std::move(lines_[i]);
    ++kept;
  }
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(kept), lines_.end());
  if (!chain) return;
  chain->lineCount = kept;
  if (linesHandedOut_.value) chain->lines = lines_;
  if (groundRemoved) chain->rechain(lines_);
  groundChain_ = std::move(chain);
}

}  // namespace pavix
