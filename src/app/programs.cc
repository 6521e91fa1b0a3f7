/*
 * Registers the menu, transactions, statements, names, accounts and utilities programs with one
 * loader, giving each the same runtime, so that one program can start another by its file name.
 */
#include "app/programs.h"

#include "accounts/program.h"
#include "menu/programs.h"
#include "names/program.h"
#include "statements/program.h"
#include "transactions/program.h"
#include "utilities/program.h"

namespace qb::app {

void register_programs(machine::Loader& loader, helpers::Runtime rt) {
  menu::register_menu_programs(loader, rt);
  transactions::register_transactions_program(loader, rt);
  statements::register_statements_program(loader, rt);
  names::register_names_program(loader, rt);
  accounts::register_accounts_program(loader, rt);
  utilities::register_utilities_program(loader, rt);
}

}  // namespace qb::app
