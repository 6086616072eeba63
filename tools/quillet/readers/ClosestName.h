// The known name that a misspelt one was most likely meant to be.
#pragma once
#include <set>
#include <string>

namespace quillet::cli {

// The name of `known` closest to `typed` by edit distance (insertions, deletions, substitutions and
// swaps of neighbouring letters, case ignored), when it is close enough to be a slip of the keyboard:
// one edit for names of up to four letters, two for longer ones. Empty when none is; of equally
// close names, the first in order.
std::string closestName(const std::string& typed, const std::set<std::string>& known);

}  // namespace quillet::cli
