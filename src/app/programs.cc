#include "app/programs.h"

#include "menu/programs.h"

namespace qb::app {

void register_programs(machine::Loader& loader, helpers::Runtime rt) {
  menu::register_menu_programs(loader, rt);
}

}  // namespace qb::app
