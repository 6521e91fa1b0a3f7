#pragma once
// The statements program's start-up reads and its files: what it reads once, the balance
// files it keeps open, and the way back to the main menu.
#include "statements/program_state.h"

namespace qb::statements {

// Start-up from the error handler to the fiscal maps, in its order.
void start_up(StatementsState& st);
// Opens CACBAL.ACT and PACBAL.ACT, and BACBAL.ACT when the budget is in use (closing any
// open before). Also the recovery after a full disk.
void open_balance_files(StatementsState& st);
// Closes every file, shows "LOADING MAIN MENU" and starts LDGMENUP.LDG.
[[noreturn]] void return_to_main_menu(StatementsState& st);

}  // namespace qb::statements
