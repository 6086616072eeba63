// Where the tests find their data files, independent of the working directory.
#pragma once
#include <string>

namespace quillet::test {

// Path of a file below tests/data.
std::string testDataPath(const std::string& relative);
// Path of a file below examples/.
std::string examplesPath(const std::string& relative);

}  // namespace quillet::test
