#pragma once
// The report list: for each of the six reports an output (print, edit, screen, disk file),
// F5 to produce the chosen ones, F2 to clear every choice, F3 back to the statements menu.
#include "statements/program_state.h"

namespace qb::statements {

void report_list(StatementsState& st);

}  // namespace qb::statements
