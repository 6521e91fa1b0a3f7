#pragma once
// The statements program, STMTSP.LDG.
#include "helpers/runtime.h"
#include "machine/loader.h"

namespace qb::statements {

void register_statements_program(machine::Loader& loader, helpers::Runtime rt);
// One run: start-up, the menu loop, and the hand-back to the main menu.
void run_statements_program(helpers::Runtime rt);

}  // namespace qb::statements
