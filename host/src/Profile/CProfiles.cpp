// The stand-in's registry of profile collections, one per alignment identifier.
#include "Profile/CProfiles.h"

#include "Profile/ProfileRegistry.h"

#include <cstring>
#include <deque>
#include <map>
#include <memory>

namespace pavix {

namespace {

// Orders identifiers by their sixteen bytes.
struct GuidLess {
  // The map needs only a consistent order, which need not follow the numeric order of the fields.
  bool operator()(const _GUID& a, const _GUID& b) const { return std::memcmp(&a, &b, sizeof(_GUID)) < 0; }
};

std::map<_GUID, std::unique_ptr<CProfiles>, GuidLess>& registry() {
  static std::map<_GUID, std::unique_ptr<CProfiles>, GuidLess> collections;
  return collections;
}

}  // namespace

CProfiles* CProfiles::GetInstance(_GUID axisId) {
  const auto found = registry().find(axisId);
  // The registry owns the collection: removeProfiles and resetProfileRegistry destroy it and leave
  // this pointer dangling.
  return found == registry().end() ? nullptr : found->second.get();
}

int CProfiles::Count(ProfileObjType type) const {
  // kAnyProfile is a wildcard here and is not compared with the items' types.
  if (type == kAnyProfile) return static_cast<int>(items_.size());
  int count = 0;
  for (const CProfile& item : items_) {
    if (item.Type() == type) ++count;
  }
  return count;
}

CProfile* CProfiles::Item(int i) {
  // The index runs over profiles of all types, so its limit is Count(kAnyProfile), not the count
  // of one type.
  if (i < 0 || i >= static_cast<int>(items_.size())) return nullptr;
  return &items_[static_cast<std::size_t>(i)];
}

struct ProfilesAccess {
  static CProfile& add(CProfiles& profiles, const CProfile& profile) {
    // Appending to a deque leaves references to its items valid; a vector could move them when it
    // grows.
    profiles.items_.push_back(profile);
    return profiles.items_.back();
  }
  static const std::deque<CProfile>& items(const CProfiles& profiles) { return profiles.items_; }
};

namespace standin {

CProfiles& createProfiles(const _GUID& axisId) {
  // An unknown identifier gets a null slot here, which the next line fills, so GetInstance does
  // not meet an empty one.
  std::unique_ptr<CProfiles>& slot = registry()[axisId];
  if (!slot) slot = std::make_unique<CProfiles>();
  return *slot;
}

void removeProfiles(const _GUID& axisId) { registry().erase(axisId); }

void resetProfileRegistry() { registry().clear(); }

CProfile& addProfile(CProfiles& profiles, const CProfile& profile) { return ProfilesAccess::add(profiles, profile); }

const CDesignProfile* lastDesignProfile(const CProfiles& profiles) {
  const std::deque<CProfile>& items = ProfilesAccess::items(profiles);
  // With design profiles at 0 and 2, the walk from the back stops at 2.
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    if (item->IsDesignProfile()) return &item->DesignProfile();
  }
  return nullptr;
}

}  // namespace standin

}  // namespace pavix
