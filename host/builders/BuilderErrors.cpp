#include "builders/BuilderErrors.h"
