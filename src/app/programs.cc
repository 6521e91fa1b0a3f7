#include "app/programs.h"

#include "menu/programs.h"
#include "statements/program.h"
#include "transactions/program.h"

namespace qb::app {

void register_programs(machine::Loader& loader, helpers::Runtime rt) {
  menu::register_menu_programs(loader, rt);
  transactions::register_transactions_program(loader, rt);
  statements::register_statements_program(loader, rt);
}

}  // namespace qb::app
