// The numbers in the builders' error messages.
#include "builders/BuilderErrors.h"

#include <locale>
#include <sstream>

namespace quillet::builders {

std::string messageNumber(double value) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << value;
  return text.str();
}

}  // namespace quillet::builders
