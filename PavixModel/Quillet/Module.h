// The add-in's entry points: the host calls them when it loads and unloads the module.
#pragma once
#include "Quillet/QuilletExport.h"

extern "C" {
// Both return at once: the add-in registers nothing and keeps no state between calls.
QUILLET_EXPORT void InitializeAddin();
QUILLET_EXPORT void UnInitializeAddin();
}
