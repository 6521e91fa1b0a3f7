#pragma once
// `quillbook new BOOK [options]`: creates a new book folder.
#include <ostream>
#include <string>
#include <vector>

namespace qb::app {

// args are the words after "new": BOOK [--company NAME] [--year-end MM] [--fiscal-year YY]
// [--open-month MM] [--day-first] [--cents-entry] [--first-check N] [--accounts FILE.csv]
// [--names FILE.csv] [--demo]. Returns 0 when the book was made; otherwise writes one line
// to err and returns 2 for a wrong command line, 1 when the book cannot be made.
int new_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qb::app
