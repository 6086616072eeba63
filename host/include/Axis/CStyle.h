// The stake style: how a stake is written as text.
#pragma once

class CStyle {
 public:
  // Decimals of the metres part of the stake text ("K1+234.567" has 3).
  int nDecimals = 3;
  // Length units per station: 1000 writes K1+234.567, 100 writes 12+34.56 (the stake prefix
  // empty). Another value counts as 1000.
  int nStationLength = 1000;
};
