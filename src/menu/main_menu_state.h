#pragma once
// The main menu's program-wide state and its error case table.
#include <string>

#include "common/errors.h"
#include "common/menus.h"
#include "common/ui.h"

namespace qb::menu {

struct MainMenu {
  explicit MainMenu(helpers::Runtime rt);

  common::Ui ui;
  common::ErrorFrame errors;
  common::MenuItems items;
  std::vector<std::string> program_files;  // one fewer than the items: EXIT has none
  int selection = 0;
};

// The cases in their order: the failed start of an item's program, the PROG1.LDG check,
// a help page read, the PROG.LDG read, codes above 70, and the fatal end.
common::ErrorCase main_menu_case(MainMenu& menu, common::Location where, int code);

}  // namespace qb::menu
