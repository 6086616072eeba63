// The quillet command-line tool: hands argv to the command library and returns its exit code.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "commands/Cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return quillet::cli::run(args, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
