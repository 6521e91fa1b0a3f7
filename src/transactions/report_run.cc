#include "transactions/report_run.h"

#include "common/keys.h"
#include "common/message_box.h"
#include "common/screen.h"
#include "transactions/check_print.h"
#include "transactions/report_pages.h"
#include "transactions/tables.h"

namespace qb::transactions {
namespace {

void screen_for_the_report(common::Ui& ui) {
  common::set_colour(ui, ui.colours.frame, 0);
  common::clear_screen(ui);
}

// Steps 3 to 5 of a run: the report or the checks, and the end of the report (none after
// F3 at the test-check question).
void write_report(TransactionsState& st, const ReportSettings& s, ReportChannel& out) {
  common::Ui& ui = st.ui;
  const bool screen = out.device() == ReportDevice::kScreen;
  SearchRun run(st);
  if (s.type == ReportType::kChecks) {
    if (print_checks(st, s.criteria, out, run)) end_report(out, ui, run);
    return;
  }
  if (!screen) {
    common::show_message_box(ui, message::kPrintingReport, message::kStopAndStart, message::kEscToAbort);
    out.printer_mode(0);
  } else {
    screen_for_the_report(ui);
  }
  ReportPages pages(out, ui, report_heading(st, s.type, s.criteria, s.date_text), s.starting_page, run);
  print_listing(st, s.type, s.criteria, pages, run);
  pages.finish();
}

}  // namespace

void run_report(TransactionsState& st, const ReportSettings& s) {
  if (s.device == ReportDevice::kScreen) screen_for_the_report(st.ui);
  std::unique_ptr<ReportChannel> out = open_report_channel(st, s.device, s.file_name);
  if (!out) return;
  common::Ui& ui = st.ui;
  common::show_message_box(ui, s.device == ReportDevice::kPrinter ? message::kPrinterOnLine : 0,
                           message::kStopAndStart, message::kEscToAbort);
  // Esc at the start prints nothing; a disk file given up so keeps what it held before.
  const bool given_up = common::wait_any_key(ui).ch == common::kEscapeKey;
  if (given_up && s.device == ReportDevice::kDisk) return;
  if (!given_up) write_report(st, s, *out);
  if (s.device == ReportDevice::kPrinter) out->printer_mode(1);
  out->close();
}

}  // namespace qb::transactions
