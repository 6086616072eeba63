// One profile of an alignment's profile collection: a design profile or another kind of line.
#pragma once
#include "Profile/CDesignProfile.h"
#include "Profile/ProfileObjType.h"

namespace pavix {

class CProfile {
 public:
  CProfile() = default;
  explicit CProfile(const CDesignProfile& design) : type_(kDesignLine), design_(design) {}

  // True for a design profile; then DesignProfile() holds its grade points.
  bool IsDesignProfile() const { return type_ == kDesignLine; }
  CDesignProfile& DesignProfile() { return design_; }
  const CDesignProfile& DesignProfile() const { return design_; }

  ProfileObjType Type() const { return type_; }
  void SetType(ProfileObjType type) { type_ = type; }

 private:
  ProfileObjType type_ = kGroundProfile;
  CDesignProfile design_;
};

}  // namespace pavix
