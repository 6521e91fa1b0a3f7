#include "menu/main_menu.h"
#include "menu/main_menu_state.h"

namespace qb::menu {

using common::ErrorCase;
using common::Outcome;

namespace {
// Message numbers of the menu's tables.
constexpr int kStatusDiskOne = 2;   // REPLACE PROGRAM DISK #2 WITH PROGRAM DISK #1
constexpr int kStatusPutDisk = 4;   // PUT THE PROGRAM DISK IN THE DRIVE
constexpr int kStatusDiskTwo = 5;   // REPLACE PROGRAM DISK #1 WITH PROGRAM DISK #2
constexpr int kPressSpace = 2;      // PRESS SPACEBAR TO CONTINUE
constexpr int kEscapeForMenu = 1;   // PRESS <ESC> FOR MENU
constexpr int kLastDiskOneItem = 2;
}  // namespace

ErrorCase main_menu_case(MainMenu& menu, common::Location where, int code) {
  if (where == menu_location::kStartProgram) {
    int status = menu.selection <= kLastDiskOneItem ? kStatusDiskOne : kStatusDiskTwo;
    return ErrorCase::retry().with_prompt(status, kPressSpace, kEscapeForMenu).with_escape(Outcome::kMenu);
  }
  if (where == menu_location::kProbeDiskOne)
    return ErrorCase::of(Outcome::kSkip).then([&menu] { menu.ui.help.help_file = "QBK2.HLP"; });
  if (where == common::location::kReadHelpPage) return ErrorCase::of(Outcome::kHelpRecovery);
  if (where == menu_location::kReadProgramMarker || where == menu_location::kHelpDiskCheck)
    return ErrorCase::retry().with_prompt(kStatusPutDisk, kPressSpace);
  if (code > machine::dos_code::kWriteProtected) return ErrorCase::retry().with_bell();
  return ErrorCase::fatal();
}

}  // namespace qb::menu
