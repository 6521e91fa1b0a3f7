#pragma once
// The report list: for each of the six reports an output (print, edit, screen, disk file),
// F5 to produce the chosen ones, F2 to clear every choice, F3 back to the statements menu.
#include <string_view>

#include "machine/dos.h"
#include "statements/program_state.h"

namespace qb::statements {

void report_list(StatementsState& st);

// A name a report may be written to: a file name (not a device) on a drive of this machine.
bool disk_file_name_ok(const machine::Dos& dos, std::string_view name);

}  // namespace qb::statements
