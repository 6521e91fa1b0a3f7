/*
 * Shows notices at fixed rows through the screen functions. show_message_line returns at once and
 * show_notice after a key, while the damage and unfinished-change reports share report_and_end,
 * which ends the program.
 */
#include "common/notices.h"

#include "common/errors.h"
#include "common/keys.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"

namespace qb::common {

void show_message_line(Ui& ui, int row, std::string_view message) {
  locate(ui, row, 1, false);
  helpers::clear_to_line_end(ui.rt);
  // The row is already cleared here, so an empty message removes an earlier one without a bell.
  if (message.empty()) return;
  message = message.substr(0, 80);
  bell(ui);
  apply_colour(ui, ui.colours.highlight);
  print_at(ui, row, centre_column(message), message);
  plain_colour(ui);
}

void show_notice(Ui& ui, std::string_view why, std::string_view menu) {
  const std::string line2 = "PRESS ANY KEY TO RETURN TO THE " + std::string(menu);
  apply_colour(ui, ui.colours.label);
  print_at(ui, 11, centre_column(why), why);
  plain_colour(ui);
  print_at(ui, 13, centre_column(line2), line2);
  wait_any_key(ui);
}

void refuse_function(Ui& ui, std::string_view menu) {
  show_notice(ui, "THIS FUNCTION IS NOT PART OF THIS RELEASE YET", menu);
}

namespace {

// Cuts `what` to 79 characters to keep it on row 10, and leaves the cursor below the advice before
// the loader ends the program.
[[noreturn]] void report_and_end(Ui& ui, std::string_view headline, const std::string& what, std::string_view advice) {
  plain_colour(ui);
  clear_screen(ui);
  apply_colour(ui, ui.colours.highlight);
  print_at(ui, 8, 1, headline);
  plain_colour(ui);
  print_at(ui, 10, 1, what.substr(0, 79));
  print_at(ui, 12, 1, advice);
  locate(ui, 14, 1, false);
  ui.rt.machine.loader.return_to_dos(kFatalStatus);
}

}  // namespace

// The headline says nothing was changed, so call this only before a change has been written.
void report_damage_and_end(Ui& ui, const std::string& what) {
  report_and_end(ui, "THE BOOK HOLDS A DAMAGED FILE; NOTHING WAS CHANGED.", what,
                 "RESTORE THE BOOK FROM A COPY, THEN START AGAIN.");
}

void report_unfinished_change_and_end(Ui& ui, const std::string& what) {
  report_and_end(ui, "THE LAST CHANGE COULD NOT BE FINISHED.", what,
                 "MAKE ROOM ON THE DISK; THE NEXT START FINISHES THE CHANGE.");
}

}  // namespace qb::common
