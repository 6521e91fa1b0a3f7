#include "transactions/report_run.h"

#include "common/keys.h"
#include "common/report_output.h"
#include "common/message_box.h"
#include "common/screen.h"
#include "transactions/check_print.h"
#include "transactions/locations.h"
#include "transactions/report_pages.h"
#include "transactions/tables.h"

namespace qb::transactions {
namespace {

void screen_for_the_report(common::Ui& ui) {
  common::set_colour(ui, ui.colours.frame, 0);
  common::clear_screen(ui);
}

// Steps 3 to 5 of a run: the report or the checks, and the end of the report (none after
// F3 at the test-check question). Printer mode string 0 is the 132-column set-up.
void write_report(TransactionsState& st, const ReportSettings& s, common::ReportSink& out) {
  common::Ui& ui = st.ui;
  SearchRun run(st);
  if (s.type == ReportType::kChecks) {
    if (print_checks(st, s.criteria, out, run)) end_report(out, ui, run);
    return;
  }
  if (out.kind() != common::OutputKind::Screen) {
    common::show_message_box(ui, message::kPrintingReport, message::kStopAndStart, message::kEscToAbort);
    out.printer_setup(true);
  } else {
    screen_for_the_report(ui);
  }
  ReportPages pages(out, ui, report_heading(st, s.type, s.criteria, s.date_text), s.starting_page, run);
  print_listing(st, s.type, s.criteria, pages, run);
  pages.finish();
}

}  // namespace

void run_report(TransactionsState& st, const ReportSettings& s) {
  common::Ui& ui = st.ui;
  if (s.device == common::OutputKind::Screen) screen_for_the_report(ui);
  // A printed report is named by the file name it would have on disk ("JOURNAL.RPT").
  const std::string file = s.device == common::OutputKind::Printer
                               ? tables().report_types[static_cast<std::size_t>(static_cast<int>(s.type) - 1)] + ".RPT"
                               : s.file_name;
  // Checks are printed on continuous check forms, everything else on plain paper.
  const int form_lines = s.type == ReportType::kChecks ? kCheckFormLines : machine::kPageLines;
  auto out = common::ReportOutput::open(ui, s.device, file, location::kReportOutput, st.printer_mode, form_lines);
  if (!out) return;
  common::show_message_box(ui, s.device == common::OutputKind::Printer ? message::kPrinterOnLine : 0,
                           message::kStopAndStart, message::kEscToAbort);
  // Esc at the start prints nothing; a disk file given up so keeps what it held before.
  const bool given_up = common::wait_any_key(ui).ch == common::kEscapeKey;
  if (given_up && s.device == common::OutputKind::Disk) return;
  try {
    if (!given_up) write_report(st, s, *out);
    if (s.device == common::OutputKind::Printer) out->printer_setup(false);  // printer mode string 1
  } catch (const common::OutputAbandoned&) {
    // The printer was given up at its prompt: the report ends here.
  }
  out->close();
}

}  // namespace qb::transactions
