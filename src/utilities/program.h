#pragma once
// The utilities program, TOOLSP.LDG: the start of a new fiscal year, the display and
// printer settings, the check of the book and the repair of its balances from the journal,
// backups, and the start of a new system beside the book.
#include "common/program_names.h"
#include "helpers/runtime.h"
#include "machine/loader.h"

namespace qb::utilities {

void register_utilities_program(machine::Loader& loader, helpers::Runtime rt);
// One run: start-up, the menu loop, and the hand-back to the main menu.
void run_utilities_program(helpers::Runtime rt);

}  // namespace qb::utilities
