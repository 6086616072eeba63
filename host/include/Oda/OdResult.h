// The drawing SDK's result codes: 0 is success.
#pragma once

enum OdResult : int {
  eOk = 0,
  eInvalidIndex = 1,
};
