// The one export macro of the add-in: what the host calls is exported, everything else stays local.
#pragma once

#if defined(_WIN32)
#  if defined(QUILLET_BUILDING)
#    define QUILLET_EXPORT __declspec(dllexport)
#  else
#    define QUILLET_EXPORT __declspec(dllimport)
#  endif
#else
#  define QUILLET_EXPORT __attribute__((visibility("default")))
#endif
