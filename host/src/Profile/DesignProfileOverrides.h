// What a test fixes in the stand-in's design profile: set answers of its curve getters for one
// point, and getters that fail. A set value replaces the computed one; a failing getter returns
// false and leaves its outputs untouched. A copy of the profile keeps what was set on it so far.
#pragma once
#include "Profile/CDesignProfileData.h"

namespace pavix::standin {

// Which getter fails.
enum ProfileGetter { kGetRET, kGetAngle, kGetSuccSlp, kGetPreSuccLen };

// The answers of GetRET, GetAngle, GetSuccSlp and GetPreSuccLen at point j.
void setRET(CDesignProfileData& profile, int j, double radius, double external, double tangent);
void setAngle(CDesignProfileData& profile, int j, double omega);
void setSuccSlp(CDesignProfileData& profile, int j, double grade);
void setPreSuccLen(CDesignProfileData& profile, int j, double preceding, double following);
// Makes the getter fail for every point, respectively for point j only.
void setFails(CDesignProfileData& profile, ProfileGetter getter, bool fails);
void setFailsAt(CDesignProfileData& profile, ProfileGetter getter, int j, bool fails);
// Back to the computed answers everywhere.
void clearOverrides(CDesignProfileData& profile);

}  // namespace pavix::standin
