/*
 * Produces the chosen reports one after another, each to its own output. print_reports prompts for
 * the printer if needed, then calls produce_one for each report with an output, which opens the
 * output, loads the format, writes the report and closes. The last key in the caller's RunState is
 * the shared stop signal: Escape there ends the run, and a failure to open or close an output is
 * recorded as Escape too.
 */
#include "statements/print_run.h"

#include <memory>

#include "common/errors.h"
#include "common/keys.h"
#include "common/message_box.h"
#include "common/report_output.h"
#include "common/screen.h"
#include "helpers/screen_helpers.h"
#include "statements/ledger_balances.h"
#include "statements/locations.h"
#include "statements/program_tables.h"
#include "statements/statement_engine.h"

namespace qb::statements {
namespace {

// Carries what the reports of one run share. The RunState belongs to the caller, so the key that
// stopped the run can still be read after print_reports returns.
struct Run {
  StatementsState& st;
  const ReportChoices& choices;
  RunState& state;
  StatementContext context;
  bool screen_waited = false;
  bool stopped() const { return state.last_key == kEscapeKey; }
};

constexpr common::ReportLocations kReportLocations{location::kOpenOutput, location::kWriteReport,
                                                   location::kPrinterSetup, location::kCloseOutput};

// Everything but printer and screen counts as disk, including kNoOutput, so reports without an
// output must be filtered out beforehand, as print_reports does.
common::OutputKind kind_of(int choice) {
  if (choice == kPrintOutput) return common::OutputKind::Printer;
  if (choice == kScreenOutput) return common::OutputKind::Screen;
  return common::OutputKind::Disk;
}

void show_now_printing(StatementsState& st, int report) {
  common::Ui& ui = st.ui;
  // Reports are numbered from 1, and this table is indexed from 0. The arrays in ReportChoices are
  // indexed by the report number itself.
  const ReportInfo& info = kReports[static_cast<std::size_t>(report - 1)];
  const std::string name = info.report_name;
  common::locate(ui, 4, 1, false);
  helpers::clear_to_line_end(ui.rt);
  // Starts further left for longer names: a 20-character name begins the line at column 20, and
  // its 36 characters end at 55.
  common::locate(ui, 4, 30 - static_cast<int>(name.size()) / 2, false);
  common::apply_colour(ui, ui.colours.label);
  common::print(ui, "NOW PRINTING ");
  common::apply_colour(ui, ui.colours.frame);
  common::print(ui, std::string(1, info.letter) + ": " + name);
  common::plain_colour(ui);
}

// For the screen the first report waits for a key and every one starts on a cleared
// screen. False when Escape stopped the run there.
bool ready_for(Run& run, int report) {
  if (run.choices.output_choice[static_cast<std::size_t>(report)] != kScreenOutput) return true;
  // Without this wait the clearing below would wipe the message box before it could be read. The
  // flag belongs to the run, so later screen reports skip the wait.
  if (!run.screen_waited) {
    run.screen_waited = true;
    run.state.last_key = common::wait_any_key(run.st.ui).ch;
    if (run.stopped()) return false;
  }
  common::clear_screen(run.st.ui);
  return true;
}

void produce_one(Run& run, int report) {
  StatementsState& st = run.st;
  const std::size_t r = static_cast<std::size_t>(report);
  if (!ready_for(run, report)) return;
  // A printed report is named by its file name, as it would be on disk.
  const common::OutputKind kind = kind_of(run.choices.output_choice[r]);
  const std::string file = kind == common::OutputKind::Printer ? std::string(kReports[r - 1].report_file) + ".RPT"
                                                               : run.choices.output_file[r];
  // The output is opened before the format is loaded, so a failed open ends the run with no
  // further reading.
  auto out = common::ReportOutput::open(st.ui, kind, file, kReportLocations, st.printer_codes);
  if (!out) {
    run.state.last_key = kEscapeKey;
    return;
  }
  ReportFormat format;
  // The format is declared outside the guarded step because produce_report needs it afterwards.
  common::guarded(st.ui, location::kLoadFormat, [&] { format = load_format(st.dos(), st.data_drive(), report); });
  show_now_printing(st, report);
  produce_report(run.context, report, format, run.state, *out);
  if (!out->close()) run.state.last_key = kEscapeKey;
}

// Decides whether the printer prompt is needed at all; a run to screen or disk alone goes without
// it.
bool any_printed(const ReportChoices& choices) {
  for (int r = 1; r <= kReportCount; ++r)
    if (choices.output_choice[static_cast<std::size_t>(r)] == kPrintOutput) return true;
  return false;
}

}  // namespace

void print_reports(StatementsState& st, const ReportChoices& choices, RunState& state) {
  // Clears an Escape left from an earlier run, which would otherwise end this one before its first
  // report.
  state.last_key = 0;
  if (any_printed(choices)) {
    common::show_message_box(st.ui, message::kPrinterReady, message::kPressSpacebar, message::kEscForMenu);
    state.last_key = common::wait_any_key(st.ui).ch;
    if (state.last_key == kEscapeKey) return;
  }
  common::show_message_box(st.ui, 0, message::kStopAndStart, message::kEscForMenu);
  // One balances object serves all reports of the run.
  LedgerBalances balances(st.ui, st.balances);
  Run run{st, choices, state, StatementContext{st.chart, balances, st.maps, st.budget_in_use()}};
  // The stop signal is tested before each report, so after Escape in report 2 the reports from 3
  // on are not started.
  for (int r = 1; r <= kReportCount && !run.stopped(); ++r) {
    if (choices.output_choice[static_cast<std::size_t>(r)] != kNoOutput) produce_one(run, r);
  }
}

}  // namespace qb::statements
