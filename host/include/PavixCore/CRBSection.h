// One cross-section of a road at one stake: its points, its coded lines and its stored areas.
#pragma once
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "PavixCore/ISectionLine.h"
#include "PavixCore/SectionPoint.h"
#include "Zorit/CRdVec2d.h"

namespace pavix {

// Coordinates are section coordinates (see SectionPoint). A copy shares the line objects with the
// original (lines do not change once made) but has its own point list, line list and areas, so
// removing or adding lines on a copy leaves the original as it was.
class CRBSection {
 public:
  CRBSection() = default;
  explicit CRBSection(double stake) : stake_(stake) {}

  double Stake() const { return stake_; }
  void SetStake(double stake) { stake_ = stake; }
  int StakeType() const { return stakeType_; }
  void SetStakeType(int stakeType) { stakeType_ = stakeType; }

  // Left and right extent (signed offsets, left <= right) of the section's design: the smallest and
  // largest x of the end points of its lines that are neither ground (36) nor cut-step (48) lines.
  // Both 0 when there is no such line.
  void CrossRange(float& left, float& right) const;

  // Absolute elevation of the centre-line point; 0 until set.
  float CenterElevation() const { return centerElevation_; }
  void SetCenterElevation(float elevation) { centerElevation_ = elevation; }

  // Appends the two points to the point list and a line between them (by their new indices)
  // carrying the given codes. The returned line is owned by the section. A line carries at most
  // seven different codes: more throw std::length_error, and both calls then change nothing.
  ISectionLine* AddLine(const SectionPoint& start, const SectionPoint& end,
                        const std::initializer_list<ISectionLine::ECode>& codes);
  // Appends a line between two points already in the point list, so that connected lines share
  // their joint point. The indices are stored as given, even when outside the point list.
  ISectionLine* AddLineByIndex(int startIndex, int endIndex,
                               const std::initializer_list<ISectionLine::ECode>& codes);

  // The lines in the order they were added; an entry may be null (the host allows it).
  const std::vector<std::shared_ptr<ISectionLine>>& GetLines() const { return lines_; }
  std::vector<std::shared_ptr<ISectionLine>>& GetLines();
  // The points that the lines' indices refer to.
  const std::vector<SectionPoint>& GetPoints() const { return points_; }
  std::vector<SectionPoint>& GetPoints() { return points_; }

  // Replaces `ground` by the ground line: the code-36 lines chained from left to right (each line
  // turned to run left to right, lines ordered by their left end, a joint shared by two lines given
  // once). False, with `ground` empty, when the section has no code-36 line.
  bool GetSurfaceLine(std::vector<CRdVec2d>& ground) const;

  // Areas in square section units, stored per code (19: total fill and cut, 48: cut-step area).
  void SetFillArea(ISectionLine::ECode code, float area);
  void SetDigArea(ISectionLine::ECode code, float area);
  // The stored area, or nothing when none was stored under that code.
  std::optional<float> GetFillArea(ISectionLine::ECode code) const;
  std::optional<float> GetDigArea(ISectionLine::ECode code) const;

  // True when the section holds no line (null entries do not count).
  bool isEmpty() const;
  // Removes every line that carries code 48; the point list and the other lines stay.
  void ClearDigStepLine();

 private:
  // The stand-in's own calls beyond the host's: a fixed CrossRange answer, for the
  // implementation's own tests of odd host cases, and room made ahead for lines.
  friend struct SectionAccess;
  double stake_ = 0.0;
  int stakeType_ = 0;
  float centerElevation_ = 0.0f;
  std::optional<std::pair<float, float>> fixedCrossRange_;
  std::vector<SectionPoint> points_;
  std::vector<std::shared_ptr<ISectionLine>> lines_;
  // The lines that AddLine and AddLineByIndex make are kept side by side in blocks, which keeps
  // reading a section's lines one after another cheap. Copies share the lines already made but
  // never the block being filled, so each section only ever fills a block of its own.
  struct LineBlock;
  class OwnLineBlock {
   public:
    OwnLineBlock() = default;
    OwnLineBlock(const OwnLineBlock&) {}
    OwnLineBlock(OwnLineBlock&&) = default;
    OwnLineBlock& operator=(const OwnLineBlock& other) {
      if (this != &other) block.reset();
      return *this;
    }
    OwnLineBlock& operator=(OwnLineBlock&&) = default;
    std::shared_ptr<LineBlock> block;
  };
  OwnLineBlock lineBlock_;
  // The ground line chained from the section's own code-36 lines as AddLine and AddLineByIndex
  // make them, beside the list of lines it was chained from; copies share it until one of them
  // adds a line. GetSurfaceLine hands it out while the section's lines are still that list.
  struct GroundChain;
  std::shared_ptr<GroundChain> groundChain_;
  // Whether the chain is the ground line of the lines the section holds now.
  bool chainHolds() const;
  // Chains the line just appended to lines_ (when the chain still follows the line list).
  void chainAddedLine(const ISectionLine& line);
  // Set once the line list has been handed out writable: from then on the list may change
  // behind the section's back, so the chain is compared with it before it is trusted. The list
  // stays the same object when another section is assigned to this one, and so does the mark.
  class HandedOut {
   public:
    HandedOut() = default;
    HandedOut(const HandedOut&) = default;
    HandedOut& operator=(const HandedOut& other) {
      value = value || other.value;
      return *this;
    }
    bool value = false;
  };
  HandedOut linesHandedOut_;
  std::map<ISectionLine::ECode, float> fillAreas_;
  std::map<ISectionLine::ECode, float> digAreas_;
};

}  // namespace pavix
