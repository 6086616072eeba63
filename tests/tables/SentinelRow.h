// A row that no table call writes, placed in an output array first to show that the call appends
// to the array (or, for the superelevation table, that it empties it).
#pragma once
#include "Pub/CZelString.h"

namespace quillet::test {

// A default row whose `cell` reads "sentinel".
template <typename Row>
Row sentinelRow(CZelString Row::*cell) {
  Row row;
  row.*cell = L"sentinel";
  return row;
}

}  // namespace quillet::test
