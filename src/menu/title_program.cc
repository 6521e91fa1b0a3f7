/*
 * Shows the title screen, then starts the main menu. The program marker is checked first; the
 * hardware file then settles colour or monochrome, and the colour roles follow from that. This
 * order matters because draw_title_screen uses both colour_display and the roles.
 */
#include "menu/title_program.h"

#include "common/errors.h"
#include "common/handover.h"
#include "common/product_title.h"
#include "common/program_names.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"

#ifndef QB_VERSION
// Used when the build defines no version; the screen then shows RELEASE 0.
#define QB_VERSION "0"
#endif

namespace qb::menu {
namespace {

using common::Ui;

struct Line {
  int row;
  int col;
  const char* text;
};
constexpr Line kNotice[3] = {{9, 26, "QUILLBOOK AND ITS MANUAL ARE"},
                             {10, 24, "PROTECTED WORKS. COPYING EITHER"},
                             {11, 26, "IS FORBIDDEN WITHOUT LEAVE."}};
constexpr const char* kFirstInformation = "BOOKKEEPING FOR THE SMALL BUSINESS";
constexpr Line kInformation[2] = {{18, 33, "GENERAL LEDGER"}, {19, 24, "CHECKS, RECONCILIATION, REPORTS"}};
constexpr int kReleaseRow = 20;
constexpr int kReleaseColumn = 34;

void draw_title_screen(Ui& ui) {
  const common::ColourRoles& c = ui.colours;
  common::set_colour(ui, c.frame, 0);
  common::print(ui, " ");
  common::line_end(ui);
  // Scrolling by 0 lines blanks the window, so the whole screen, row 25 included, takes the frame
  // colour set above.
  ui.rt.machine.video.scroll_window(1, 1, machine::Screen::kRows, machine::Screen::kCols, 0,
                                    common::current_attribute(ui));
  common::locate(ui, 4, common::centre_column(common::kProductTitle), false);
  // The monochrome roles are all 7, so there the title stands out by reversal, 0 on 7.
  if (ui.colour_display) common::set_colour(ui, 15, 12);
  else common::set_colour(ui, 0, 7);
  common::print(ui, common::kProductTitle);
  // The roles are used as plain colours here: in monochrome all five are 7, and asking
  // for the highlight role would turn grey into the highlight pair.
  common::set_colour(ui, c.label, 0);
  for (const Line& l : kNotice) common::print_at(ui, l.row, l.col, l.text);
  helpers::set_cursor_shape(ui.rt, 0, 7);
  common::set_colour(ui, c.frame, 0);
  common::print_at(ui, 23, common::centre_column(kFirstInformation), kFirstInformation);
  common::set_colour(ui, c.value, 0);
  for (const Line& l : kInformation) common::print_at(ui, l.row, l.col, l.text);
  common::print_at(ui, kReleaseRow, kReleaseColumn, std::string("RELEASE ") + QB_VERSION);
}

}  // namespace

void run_title_program(helpers::Runtime rt) {
  Ui ui(rt);
  // Every guarded failure here is fatal, with no prompt or retry, unlike the main menu's case
  // table.
  common::ErrorFrame errors(ui, common::kTitleWording,
                            [](common::Location, int) { return common::ErrorCase::fatal(); });
  machine::Machine& m = rt.machine;
  helpers::reset_text_mode(rt);
  common::guarded(ui, title_location::kReadProgramMarker, [&] { common::read_program_marker(m.dos); });
  helpers::break_off(rt);
  common::HardwareConfig config;
  common::guarded(ui, title_location::kReadHardware, [&] { config = common::read_hardware_file(m.dos); });
  ui.colour_display = common::colour_display(config, ui.rt.machine);
  ui.colours = common::colour_roles(ui.colour_display, /*all_grey=*/true);
  draw_title_screen(ui);
  // The wait is bounded: a key ends it early, and without one the menu still starts after
  // kTitleWaitPolls polls.
  for (int i = 0; i < kTitleWaitPolls; ++i)
    if (m.keyboard.poll()) break;
  common::guarded(ui, title_location::kStartMenu, [&] { m.loader.start(common::kMainMenuProgram); });
}

}  // namespace qb::menu
