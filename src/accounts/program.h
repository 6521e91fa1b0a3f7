#pragma once
// The accounts program, CHARTP.LDG: the company record, the chart of accounts, the opening
// balances, the budget and the previous year's balances.
#include "common/program_names.h"
#include "helpers/runtime.h"
#include "machine/loader.h"

namespace qb::accounts {

void register_accounts_program(machine::Loader& loader, helpers::Runtime rt);
// One run: start-up, the menu loop, and the hand-back to the main menu.
void run_accounts_program(helpers::Runtime rt);

}  // namespace qb::accounts
