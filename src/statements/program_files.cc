/*
 * Brings the program's state up at the start and takes its files down at the end. start_up works
 * in a fixed order: error handling, configuration, ledger data, balance files and fiscal maps,
 * each relying on values set by the earlier ones. Reads run inside guarded steps that carry a
 * location, which the error handler uses to choose its response. The chart, company and month are
 * read once into the state, while the balance files stay open until return_to_main_menu closes
 * them.
 */
#include "statements/program_files.h"

#include "common/help.h"
#include "common/message_box.h"
#include "common/program_names.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/journal_records.h"
#include "ledger/open_book.h"
#include "machine/dos_error.h"
#include "machine/loader.h"
#include "statements/error_cases.h"
#include "statements/locations.h"
#include "statements/program_tables.h"

namespace qb::statements {
namespace {

constexpr const char* kJournalMarkerFile = "DATA.JRN";

std::string data_path(const StatementsState& st, const char* name) {
  return ledger::ledger_path(name, ledger::Disk::Data, st.drives);
}

// A record file that must already be there: this program never creates ledger files.
std::unique_ptr<machine::RecordFile> open_existing(StatementsState& st, const char* name, int length) {
  return ledger::open_ledger_file(st.dos(), data_path(st, name), length);
}

// Comes first in start_up, because the guarded steps after it depend on the messages and the error
// frame set here.
void install_error_handler(StatementsState& st) {
  common::Ui& ui = st.ui;
  // This program draws its colours itself, from its first message on: the resident
  // override stays off.
  ui.colour_path = common::ColourPath::kOwn;
  helpers::set_colour(ui.rt, 0, 0);
  ui.legend = common::statements_key_legend();
  ui.messages = common::statements_messages();
  // The frame is a member of the state and its callback refers back to that state, so the state
  // must stay at one address for the whole run.
  st.errors = std::make_unique<common::ErrorFrame>(
      ui, common::kStatementsWording,
      [&st](common::Location where, int code) { return statements_error_case(st, where, code); });
}

void read_configuration(StatementsState& st) {
  common::Ui& ui = st.ui;
  common::guarded(ui, location::kReadProgramMarker, [&] { common::read_program_marker(st.dos()); });
  common::guarded(ui, location::kReadHardware, [&] { st.hardware = common::read_hardware_file(st.dos()); });
  // The drives come from the hardware file just read, and the ledger paths built later depend on
  // them.
  st.drives = ledger::Drives{st.hardware.data_drive(), st.hardware.journal_drive()};
  ui.colour_display = common::colour_display(st.hardware, ui.rt.machine);
  ui.help.help_file = "QBK1.HLP";
  ui.help.help_page = help_page::kMenu;
  ui.help.disk_check = [&st] { common::probe_disk_one(st.dos()); };
  ui.help.disk_check_location = location::kProbeDiskOne;
  common::open_help_file(ui);
  ui.colours = common::colour_roles(ui.colour_display);
}

void read_ledger(StatementsState& st) {
  common::Ui& ui = st.ui;
  // The opened marker is not kept; the step only checks that the data disk can be read before the
  // real files are needed.
  common::guarded(ui, location::kOpenDataDisk, [&] { st.dos().open_input(data_path(st, ledger::kDataMarkerFile)); });
  // A change an interrupted run left behind is finished before anything is read.
  common::guarded(ui, location::kRecoverPosting, [&] { ledger::open_book(st.dos(), st.drives, ledger::unguarded); });
  common::guarded(ui, location::kLoadCompany, [&] { st.company = ledger::load_company(st.dos(), st.drives); });
  common::guarded(ui, location::kLoadChart, [&] {
    // Loaded into a local first, so a failed load leaves the state's chart as it was. Only the
    // text and the two orders are then moved over.
    ledger::Chart chart = ledger::load_chart(st.dos(), st.drives);
    st.chart.account_text = std::move(chart.account_text);
    st.chart.number_order = std::move(chart.number_order);
    st.chart.title_order = std::move(chart.title_order);
  });
  // The same check for the journal disk, which may be a different drive, before the month file is
  // read from it.
  common::guarded(ui, location::kOpenJournalDisk, [&] {
    st.dos().open_input(ledger::ledger_path(kJournalMarkerFile, ledger::Disk::Journal, st.drives));
  });
  common::guarded(ui, location::kReadMonthFile, [&] {
    auto lines = ledger::read_text_lines(st.dos(), ledger::ledger_path(ledger::kMonthFile, ledger::Disk::Journal, st.drives));
    ledger::MonthDirectory directory = ledger::parse_month_directory(lines);
    // The open month also becomes the default to-month of the pie chart.
    st.current_month = directory.open_month;
    st.current_year = directory.open_year;
  });
}

}  // namespace

void open_balance_files(StatementsState& st) {
  // Closing first lets this run again while files are open, and leaves no stale budget file when
  // the budget is not in use.
  st.balances.close();
  common::guarded(st.ui, location::kOpenBalances, [&] {
    st.balances.current = open_existing(st, ledger::kCurrentBalanceFile, ledger::kBalanceRecordLength);
    st.balances.previous = open_existing(st, ledger::kPreviousBalanceFile, ledger::kBalanceRecordLength);
    // The answer comes from the company record, so read_ledger must have run before this. Without
    // a budget the pointer stays null.
    if (st.budget_in_use())
      st.balances.budget = open_existing(st, ledger::kBudgetFile, ledger::kBudgetRecordLength);
  });
}

void start_up(StatementsState& st) {
  install_error_handler(st);
  read_configuration(st);
  common::show_message_box(st.ui, message::kReadingFiles, message::kDoNotInterrupt, 0);
  read_ledger(st);
  open_balance_files(st);
  // The order matters: index 0 is the sequence for 132 columns, index 1 the one for 80.
  st.printer_codes = {st.hardware.printer_sequence(0), st.hardware.printer_sequence(1)};
  // Replaces the maps for a year ending in month 12 that the state starts with; the real closing
  // month is known only once the company is loaded.
  st.maps = FiscalMaps(st.company.year_end_month);
}

void return_to_main_menu(StatementsState& st) {
  common::Ui& ui = st.ui;
  st.balances.close();
  // The help file is held open separately from the balance files, so it needs its own release
  // before the other program starts.
  ui.help.file.reset();
  common::show_message_box(ui, message::kLoadingMainMenu, message::kDoNotInterrupt, 0);
  // Should the guarded step come back, the start is simply tried again, so this function keeps its
  // promise not to return.
  for (;;) common::guarded(ui, location::kStartMainMenu, [&] { ui.rt.machine.loader.start(common::kMainMenuProgram); });
}

}  // namespace qb::statements
