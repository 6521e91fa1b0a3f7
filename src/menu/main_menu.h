#pragma once
// The main menu program LDGMENUP.LDG: the hub of the system. It shows the six items,
// starts the chosen item's program file, and on EXIT closes the working period down.
#include "common/location.h"
#include "helpers/runtime.h"

namespace qb::menu {

// The main menu's guarded operations, as numbered on its fatal error screen.
namespace menu_location {
inline constexpr common::Location kReadProgramMarker{20};
inline constexpr common::Location kReadHardware{50};
inline constexpr common::Location kProbeDiskOne{60};
inline constexpr common::Location kStartProgram{190};
inline constexpr common::Location kHelpDiskCheck{300};  // PROG.LDG read by the help recovery
}  // namespace menu_location

void run_main_menu(helpers::Runtime rt);

}  // namespace qb::menu
