// Must not build with the library's include path and flags: the north direction is the host's
// drawing setting, which the library reads and never sets; only the stand-in lets it be set.
#include "Pub/Velquin.h"

void pointNorthAlongX() { Velquin::SetNorthDirection(0.0); }
