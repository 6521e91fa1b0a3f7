#pragma once
// The start-up and main menu programs, registered with the loader by file name.
#include "helpers/runtime.h"
#include "machine/loader.h"

namespace qb::menu {

// Registers the title program and the main menu.
void register_menu_programs(machine::Loader& loader, helpers::Runtime rt);

}  // namespace qb::menu
