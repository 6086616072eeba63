#include "Quillet/detail/SectionLines.h"

#include <cstddef>
#include <memory>

namespace pavix {
namespace detail {
namespace {

// How far ahead of the line being asked its object, and the list entry that points to it, are
// fetched. Each question is a virtual call on an object behind a pointer in the list, so on a
// section that is no longer in the cache every line would otherwise wait for two memory reads in
// turn.
constexpr std::size_t kObjectsAhead = 8;
constexpr std::size_t kEntriesAhead = 32;

void fetchAhead(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  static_cast<void>(address);
#endif
}

}  // namespace

void linesWithCode(const CRBSection& section, ISectionLine::ECode code, std::vector<const ISectionLine*>& lines) {
  const std::vector<std::shared_ptr<ISectionLine>>& all = section.GetLines();
  lines.clear();
  const std::size_t count = all.size();
  const std::shared_ptr<ISectionLine>* entries = all.data();
  // The first objects are all asked for at once rather than each as its turn comes.
  for (std::size_t i = 0; i < kObjectsAhead && i < count; ++i) fetchAhead(entries[i].get());
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kEntriesAhead < count) fetchAhead(entries + i + kEntriesAhead);
    if (i + kObjectsAhead < count) fetchAhead(entries[i + kObjectsAhead].get());
    const ISectionLine* line = entries[i].get();
    if (line && line->HasCode(code)) lines.push_back(line);
  }
}

}  // namespace detail
}  // namespace pavix
