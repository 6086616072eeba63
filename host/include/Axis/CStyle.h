// The stake style: how a stake is written as text.
#pragma once

class CStyle {
 public:
  // Decimals of the metres part of the stake text ("K1+234.567" has 3).
  int nDecimals = 3;
};
