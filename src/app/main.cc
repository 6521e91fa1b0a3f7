/*
 * Passes the command line, less the program name, to quillbook_command.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return qb::app::quillbook_command(args, std::cout, std::cerr);
}
