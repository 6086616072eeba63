#include "Quillet/detail/SectionLines.h"

#include <cstddef>
#include <memory>

namespace pavix {
namespace detail {
namespace {

// How many entries ahead of the one being asked the next line objects are fetched. Each question
// is a virtual call on an object behind a pointer, so on a section that is no longer in the cache
// every line would otherwise wait for its own memory read.
constexpr std::size_t kFetchAhead = 8;

void fetchAhead(const ISectionLine* line) {
#if defined(__GNUC__)
  __builtin_prefetch(line);
#else
  static_cast<void>(line);
#endif
}

}  // namespace

void linesWithCode(const CRBSection& section, ISectionLine::ECode code, std::vector<const ISectionLine*>& lines) {
  const std::vector<std::shared_ptr<ISectionLine>>& all = section.GetLines();
  lines.clear();
  const std::size_t count = all.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kFetchAhead < count) fetchAhead(all[i + kFetchAhead].get());
    const ISectionLine* line = all[i].get();
    if (line && line->HasCode(code)) lines.push_back(line);
  }
}

}  // namespace detail
}  // namespace pavix
