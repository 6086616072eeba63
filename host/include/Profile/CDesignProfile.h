// The design profile of an alignment: a value that the table copies by assignment.
#pragma once
#include "Profile/CDesignProfileData.h"

namespace pavix {

class CDesignProfile : public CDesignProfileData {
 public:
  CDesignProfile() = default;
  CDesignProfile(const CDesignProfile&) = default;
  CDesignProfile& operator=(const CDesignProfile&) = default;
  ~CDesignProfile() = default;
};

}  // namespace pavix
