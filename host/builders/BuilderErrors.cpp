// BuildError is defined in its header; this source only makes sure that the header compiles on its own.
#include "builders/BuilderErrors.h"
