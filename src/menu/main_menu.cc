/*
 * Runs the main menu as a loop: draw the screen, ask for an item, have it confirmed, then start
 * that item's program file or close down. One MainMenu holds the state for the whole run, and
 * main_menu_case reads its selection when a start fails. The marker, hardware and disk checks and
 * the program start each run under common::guarded with their own location, by which the error
 * cases tell them apart. A ContinueAtMenu thrown during a turn of the loop leads back to a freshly
 * drawn main screen.
 */
#include "menu/main_menu.h"

#include "common/handover.h"
#include "common/help.h"
#include "common/keys.h"
#include "common/message_box.h"
#include "common/product_title.h"
#include "common/program_names.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "menu/main_menu_state.h"

namespace qb::menu {
namespace {

using common::Ui;

constexpr const char* kMenuTitle = "MAIN MENU";
// Items count from 1. EXIT has no entry in program_files, so it must be dealt with before
// start_item uses the selection as an index.
constexpr int kExitItem = 6;
constexpr int kStatementsItem = 2;
constexpr int kLoadingStatus = 1;
constexpr int kEndOfSession = 3;
constexpr int kCopyDataDisk = 2;
constexpr int kLegendColumn = 36;

void start_up(MainMenu& m) {
  Ui& ui = m.ui;
  machine::Dos& dos = ui.rt.machine.dos;
  ui.help.file.reset();
  common::guarded(ui, menu_location::kReadProgramMarker, [&] { common::read_program_marker(dos); });
  ui.help.loaded_help_page = -1;
  common::HardwareConfig config;
  common::guarded(ui, menu_location::kReadHardware, [&] { config = common::read_hardware_file(dos); });
  ui.colour_display = common::colour_display(config, ui.rt.machine);
  // Set before the probe of disk one, because the error case for a failed probe changes the name
  // to QBK2.HLP and skips on; open_help_file must come after both.
  ui.help.help_file = "QBK1.HLP";
  common::guarded(ui, menu_location::kProbeDiskOne, [&] { common::probe_disk_one(dos); });
  ui.help.help_page = 0;
  common::open_help_file(ui);
  ui.colours = common::colour_roles(ui.colour_display);
  ui.legend = common::menu_key_legend();
}

void draw_main_screen(MainMenu& m) {
  Ui& ui = m.ui;
  helpers::set_cursor_shape(ui.rt, 0, 7);
  common::clear_screen(ui);
  common::apply_colour(ui, ui.colours.highlight);
  common::print_at(ui, 2, common::centre_column(common::kProductTitle), common::kProductTitle);
  common::plain_colour(ui);
  common::print_at(ui, 4, common::centre_column(kMenuTitle), kMenuTitle);
  common::draw_menu_items(ui, common::kMainMenuLayout, m.items);
}

int choose_item(MainMenu& m) {
  for (;;) {
    common::draw_legend(m.ui, kLegendColumn, {});
    int selection = common::ask_selection(m.ui, common::kMainMenuLayout, static_cast<int>(m.items.size()));
    // Stored for start_item and for main_menu_case, which asks for disk one after a failed start
    // of item 1 or 2 and for disk two after the others.
    m.selection = selection;
    if (common::confirm_selection(m.ui, common::kMainMenuLayout, m.items, selection)) return selection;
  }
}

// Shows "LOADING " and the item's name and starts its program file; this program ends.
void start_item(MainMenu& m) {
  Ui& ui = m.ui;
  const std::size_t i = static_cast<std::size_t>(m.selection - 1);
  common::guarded(ui, menu_location::kStartProgram, [&] {
    ui.messages.status[kLoadingStatus] = "LOADING " + m.items[i];
    common::show_message_box(ui, kLoadingStatus, 0, 0);
    // The statements program draws its colours itself: the override must be off.
    if (m.selection == kStatementsItem) common::set_colour(ui, 0, 0);
    ui.rt.machine.loader.start(m.program_files[i]);
  });
}

[[noreturn]] void close_down(MainMenu& m) {
  Ui& ui = m.ui;
  helpers::reset_text_mode(ui.rt);
  helpers::break_on(ui.rt);
  common::show_message_box(ui, kEndOfSession, 0, kCopyDataDisk);
  common::locate(ui, 23, 1, false);
  common::plain_colour(ui);
  common::print(ui, " ");
  common::line_end(ui);
  helpers::set_cursor_shape(ui.rt, 6, 7);
  common::set_colour(ui, 0, 0);
  ui.rt.machine.video.set_cursor_visible(true);
  ui.rt.machine.loader.return_to_dos(0);
}

}  // namespace

// The error callback and the disk check both capture this, so a MainMenu must stay where it was
// built. ui is declared before errors because errors is constructed from it.
MainMenu::MainMenu(helpers::Runtime rt)
    : ui(rt),
      errors(ui, common::kMenuWording, [this](common::Location where, int code) { return main_menu_case(*this, where, code); }),
      items{"TRANSACTIONS", "FINANCIAL STATEMENTS AND GRAPHS", "NAMES", "ACCOUNTS", "UTILITIES & START NEW SYSTEM",
            "EXIT"},
      program_files{common::kTransactionsProgram, common::kStatementsProgram, common::kNamesProgram,
                    common::kAccountsProgram, common::kUtilitiesProgram} {
  // Until the colour roles are read, every role is 0 and the display counts as
  // monochrome, so an early prompt is drawn black on grey.
  ui.colours = common::ColourRoles{0, 0, 0, 0, 0};
  ui.colour_display = false;
  ui.messages = common::menu_messages();
  ui.help.disk_check = [this] { common::read_program_marker(ui.rt.machine.dos); };
  ui.help.disk_check_location = menu_location::kHelpDiskCheck;
}

void run_main_menu(helpers::Runtime rt) {
  MainMenu m(rt);
  start_up(m);
  for (;;) {
    try {
      draw_main_screen(m);
      if (choose_item(m) == kExitItem) close_down(m);
      start_item(m);
    } catch (const common::ContinueAtMenu&) {
      // Back at the main screen.
    }
  }
}

}  // namespace qb::menu
