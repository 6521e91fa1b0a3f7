/*
 * Runs the transactions menu from start-up to the hand-back to the main menu. One
 * TransactionsState, built in run_transactions_program, is passed by reference to each step:
 * start_up fills it from the ledger files, then menu_loop draws the menu, asks for a selection and
 * runs the chosen function on it. A ContinueAtMenu thrown inside the loop brings the menu back,
 * while ledger damage or a pending batch passes through it and ends the run with a report.
 */
#include "transactions/program.h"

#include <algorithm>

#include "common/help.h"
#include "common/keys.h"
#include "common/menus.h"
#include "common/program_names.h"
#include "common/notices.h"
#include "common/message_box.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "ledger/damage.h"
#include "ledger/write_batch.h"
#include "transactions/automatic.h"
#include "transactions/entry.h"
#include "transactions/error_cases.h"
#include "transactions/new_month.h"
#include "transactions/reconcile.h"
#include "transactions/report_screen.h"
#include "transactions/search_edit.h"
#include "transactions/locations.h"
#include "transactions/screen_parts.h"
#include "transactions/tables.h"
#include "transactions/working_files.h"

namespace qb::transactions {
namespace {

void start_up(TransactionsState& st) {
  common::Ui& ui = st.ui;
  // The error cases here and the disk check below hold st by reference, so st must stay in place
  // for as long as they can be called.
  st.errors = std::make_unique<common::ErrorFrame>(
      ui, common::kTransactionsWording,
      [&st](common::Location where, int code) { return transactions_error_case(st, where, code); });
  helpers::printer_retry_on(ui.rt);
  ui.legend = common::transactions_key_legend();
  ui.messages = common::transactions_messages();

  // Comes before the display and drive settings, which are taken from st.hardware; the ledger
  // paths below in turn need st.drives.
  common::guarded(ui, location::kReadHardware, [&] { st.hardware = common::read_hardware_file(st.dos()); });
  ui.help.help_file = "QBK1.HLP";
  ui.help.help_page = 100;
  ui.help.disk_check = [&st] { common::probe_disk_one(st.dos()); };
  ui.help.disk_check_location = location::kProbeDiskOne;
  common::open_help_file(ui);

  ui.colour_display = common::colour_display(st.hardware, ui.rt.machine);
  ui.colours = common::colour_roles(ui.colour_display);
  st.drives = ledger::Drives{st.hardware.data_drive(), st.hardware.journal_drive()};

  common::show_message_box(ui, message::kReadingFiles, message::kDoNotInterrupt, 0);
  // The number read is dropped. What counts is that the file opens and can be read, with a failure
  // reported under kOpenDataDisk before the company, chart and names are loaded.
  common::guarded(ui, location::kOpenDataDisk, [&] {
    st.data_disk = st.dos().open_input(ledger::ledger_path("DATA.ACT", ledger::Disk::Data, st.drives));
    st.data_disk->read_number();
  });
  // Stands before the loads so that company, chart and names are read after a pending batch has
  // been dealt with, not before.
  finish_pending_batch(st);
  common::guarded(ui, location::kLoadCompany, [&] { st.company = ledger::load_company(st.dos(), st.drives); });
  common::guarded(ui, location::kLoadChart, [&] { st.chart = ledger::load_chart(st.dos(), st.drives); });
  common::guarded(ui, location::kLoadNames, [&] { st.names = ledger::load_names(st.dos(), st.drives); });
  open_working_files(st);
  // Reads the open journal, so open_working_files must come first.
  st.transactions_at_start = st.journal->transaction_count;
  st.last_date = st.default_date;
  st.printer_mode = {st.hardware.printer_sequence(0), st.hardware.printer_sequence(1)};
}

void draw_menu(TransactionsState& st) {
  common::Ui& ui = st.ui;
  const Tables& t = tables();
  common::plain_colour(ui);
  common::clear_screen(ui);
  common::print_at(ui, 3, common::centre_column(t.menu_title), t.menu_title);
  draw_title_block(st, 2);
  draw_transaction_count(st, 5);
  common::draw_menu_items(ui, common::kTransactionsMenuLayout, t.menu_items);
  draw_legend(st, Legend::kHelpOnly);
}

// The menu's two-step selection: a digit, then Enter to go or F2 to choose again.
int choose(TransactionsState& st) {
  common::Ui& ui = st.ui;
  // Ends only with a confirmed selection, so the caller never sees a cancelled one.
  for (;;) {
    int n = static_cast<int>(tables().menu_items.size());
    int selection = common::ask_selection(ui, common::kTransactionsMenuLayout, n);
    if (common::confirm_selection(ui, common::kTransactionsMenuLayout, tables().menu_items, selection))
      return selection;
    // Cancel: rows 20..25 are cleared and the prompt asked again.
    for (int r = 20; r <= 25; ++r) {
      common::locate(ui, r, 1, false);
      helpers::clear_to_line_end(ui.rt);
    }
    draw_legend(st, Legend::kHelpOnly);
  }
}

void run_function(TransactionsState& st, int selection) {
  st.selection = selection;
  common::locate(st.ui, st.ui.row, st.ui.col, false);
  switch (selection) {
    case kEnterTransactions: enter_transactions(st); break;
    case kSearchEdit: search_edit(st); break;
    case kReports: activity_reports(st); break;
    case kReconcile: reconcile(st); break;
    case kAutomatic: automatic_transactions(st); break;
    case kStartNewMonth: start_new_month(st); break;
    // Any other selection does nothing here, and menu_loop then draws the menu again.
    default: break;
  }
}

void leave(TransactionsState& st) {
  // The state is saved before control goes to the main menu, and the printer retry that start_up
  // switched on is switched off again.
  save_working_state(st);
  helpers::printer_retry_off(st.ui.rt);
  return_to_main_menu(st);
}

void menu_loop(TransactionsState& st) {
  for (;;) {
    try {
      // The flag is cleared before the call, so one request gives one attempt. The opening stands
      // inside the try, so a ContinueAtMenu from it also comes back to this loop.
      if (st.reopen_after_failure) {
        st.reopen_after_failure = false;
        open_working_files(st);
      }
      draw_menu(st);
      int selection = choose(st);
      if (selection == kReturnToMainMenu) leave(st);
      run_function(st, selection);
    } catch (const common::ContinueAtMenu&) {
      // A failure sent the program back to its menu.
    }
  }
}

}  // namespace

void run_transactions_program(helpers::Runtime rt) {
  // Declared outside the try because both handlers need st.ui for their report. Being local, it
  // also gives each run a fresh state.
  TransactionsState st(rt);
  try {
    start_up(st);
    menu_loop(st);
  } catch (const ledger::LedgerDamage& damage) {
    common::report_damage_and_end(st.ui, damage.what());
  } catch (const ledger::BatchPending& pending) {
    common::report_unfinished_change_and_end(st.ui, pending.what());
  }
}

void register_transactions_program(machine::Loader& loader, helpers::Runtime rt) {
  loader.register_program(common::kTransactionsProgram, [rt] { run_transactions_program(rt); });
}

}  // namespace qb::transactions
