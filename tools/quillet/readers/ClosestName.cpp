// The known name that a misspelt one was most likely meant to be.
#include "readers/ClosestName.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace quillet::cli {

namespace {

// Finds the known name nearest to a typed one by filling an edit distance table for each candidate
// and keeping the smallest distance within a limit. Letters are compared through lower, whose cast
// to unsigned char keeps std::tolower defined for bytes above 127.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edit distance in which swapping two neighbouring letters counts as one edit ("alignmnet").
std::size_t editDistance(const std::string& a, const std::string& b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  // d[i][j] is the distance between the first i letters of `a` and the first j of `b`; row and
  // column 0 stand for an empty text.
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1, 0));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[n][m];
}

}  // namespace

std::string closestName(const std::string& typed, const std::set<std::string>& known) {
  std::string best;
  std::size_t bestDistance = 0;
  for (const std::string& name : known) {
    const std::size_t allowed = std::min(name.size(), typed.size()) <= 4 ? 1 : 2;
    const std::size_t distance = editDistance(typed, name);
    // The second test refuses a match that would replace the whole name: "x" for "y" is one edit,
    // but the name has one letter.
    if (distance > allowed || distance >= name.size()) continue;
    if (best.empty() || distance < bestDistance) {
      best = name;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace quillet::cli
