/*
 * Binds two program names to their run functions; each lambda holds its own copy of rt, not the
 * parameter.
 */
#include "menu/programs.h"

#include "common/program_names.h"

#include "menu/main_menu.h"
#include "menu/title_program.h"

namespace qb::menu {

void register_menu_programs(machine::Loader& loader, helpers::Runtime rt) {
  loader.register_program(common::kTitleProgram, [rt] { run_title_program(rt); });
  loader.register_program(common::kMainMenuProgram, [rt] { run_main_menu(rt); });
}

}  // namespace qb::menu
