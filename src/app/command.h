#pragma once
// The `quillbook` command: parses the command line, finds the book, chooses the front end
// and runs one working period. Returns the exit status.
#include <ostream>
#include <string>
#include <vector>

namespace qb::app {

inline constexpr int kCannotStartStatus = 2;

int quillbook_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qb::app
