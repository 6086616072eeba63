// How builders and tests fill the stand-in's profile collections, one per alignment identifier, and
// which of its profiles the stand-in road reads.
#pragma once
#include "Profile/CProfile.h"
#include "Profile/CProfiles.h"
#include "Pub/Guid.h"

namespace pavix::standin {

// The alignment's collection, made empty when it has none yet; CProfiles::GetInstance finds it
// from then on.
CProfiles& createProfiles(const _GUID& axisId);
// Forgets the alignment's collection (nothing when it has none).
void removeProfiles(const _GUID& axisId);
// Forgets every collection.
void resetProfileRegistry();
// Appends a copy of `profile` to the collection; items keep their addresses while it lives.
CProfile& addProfile(CProfiles& profiles, const CProfile& profile);
// The design profile of the highest index, or null: what a road reads its elevations from.
const CDesignProfile* lastDesignProfile(const CProfiles& profiles);

}  // namespace pavix::standin
