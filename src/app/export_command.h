#pragma once
// `quillbook export [BOOK] --ledger [FILE] | --csv FOLDER`: writes the book (the default
// book when none is named) as a journal for ledger and hledger (to FILE, or to standard
// output) or as CSV files in FOLDER. The book is locked while it is read and is never
// written; a damaged book is refused with a line naming the damage, and nothing is
// exported then.
#include <ostream>
#include <string>
#include <vector>

namespace qb::app {

// Exit statuses: 0 exported; 1 the book is damaged or the output cannot be written; 2 the
// command line is wrong, or the book cannot be used (missing, in use).
int export_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qb::app
