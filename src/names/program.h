#pragma once
// The names program, PAYEEP.LDG: the payees and customers of the book with their
// addresses, listed, changed, added, removed and printed.
#include "common/program_names.h"
#include "helpers/runtime.h"
#include "machine/loader.h"

namespace qb::names {

void register_names_program(machine::Loader& loader, helpers::Runtime rt);
// One run: start-up, the menu loop, and the hand-back to the main menu.
void run_names_program(helpers::Runtime rt);

}  // namespace qb::names
