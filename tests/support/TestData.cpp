/*
 * Prefixes relative paths with directories fixed at compile time by macros, without checking that
 * files exist.
 */
#include "support/TestData.h"

namespace quillet::test {

std::string testDataPath(const std::string& relative) { return std::string(QUILLET_TEST_DATA_DIR) + "/" + relative; }

std::string examplesPath(const std::string& relative) { return std::string(QUILLET_EXAMPLES_DIR) + "/" + relative; }

}  // namespace quillet::test
