// The host's stake labelling settings: the current stake character set of the start and end labels.
#pragma once
#include <string>
#include <utility>

namespace pavix {

// first: the label of an alignment's start point, second: the label of its end point.
using PPCPointDimString = std::pair<std::wstring, std::wstring>;

class CStakeCharSet {
 public:
  // The current set; "QD" and "ZD" until changed.
  PPCPointDimString GetCurSet() const { return current_; }

 private:
  // Changes the set for the implementation's own settings; the host's callers never do.
  friend struct StakeCharSetAccess;
  PPCPointDimString current_{L"QD", L"ZD"};
};

// The process-wide stake styles.
class CStakeDimStyles {
 public:
  static CStakeDimStyles* GetInstance();
  CStakeCharSet* StakeCharSet() { return &charSet_; }

 private:
  CStakeDimStyles() = default;
  CStakeCharSet charSet_;
};

}  // namespace pavix
