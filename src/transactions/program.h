#pragma once
// The transactions program, ENTRYP.LDG.
#include "helpers/runtime.h"
#include "machine/loader.h"

namespace qb::transactions {

void register_transactions_program(machine::Loader& loader, helpers::Runtime rt);
// One run: start-up, the menu loop, and the hand-back to the main menu.
void run_transactions_program(helpers::Runtime rt);

}  // namespace qb::transactions
