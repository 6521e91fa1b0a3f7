/*
 * Gathers report text in one buffer and breaks it into pages. counted_line moves the line counter
 * and calls heading when a page is full; heading ends the page before it through page_end. A
 * counted_line has to come before the first text, or that text lands above the first heading.
 */
#include "transactions/report_pages.h"

#include "common/keys.h"
#include "common/screen.h"
#include "transactions/report_lines.h"

namespace qb::transactions {
namespace {

// A disk file or the printer gets the report in pieces of about this size; the screen line
// by line.
constexpr std::size_t kWriteSize = 64 * 1024;
constexpr const char* kFormFeed = "\f";

}  // namespace

void end_report(common::ReportSink& out, common::Ui& ui, SearchRun& run) {
  if (out.kind() == common::OutputKind::Screen) {
    // The key is kept in the run, where page_end looks for Esc.
    if (run.last_key != common::kEscapeKey) run.last_key = common::wait_any_key(ui).ch;
  } else {
    out.write(kFormFeed);
  }
}

ReportPages::ReportPages(common::ReportSink& out, common::Ui& ui, ReportHeading heading, int starting_page, SearchRun& run)
    : out_(out), ui_(ui), months_heading_(heading.months.has_value()), run_(run), page_(starting_page) {
  using report::blanks;
  using report::centring;
  const ReportHeading& h = heading;
  before_page_number_ = centring(h.type_name) + h.type_name + blanks(46) + "PAGE #";
  std::string& lines = after_page_number_;
  lines = " \r\n";
  lines += centring(h.company) + h.company + "\r\n";
  lines += centring(h.date_text) + h.date_text + "\r\n";
  if (h.months) {
    lines += blanks(100) + "BEGINNING MONTH: " + h.months->first + "\r\n";
    lines += blanks(100) + "ENDING MONTH   : " + h.months->second + "\r\n";
  }
  lines += "\r\n\r\n";
  lines += report::column_heading(h.balance_column) + "\r\n";
  lines += report::column_rule(h.balance_column) + "\r\n";
}

void ReportPages::put(std::string_view s) {
  buffer_ += s;
  pass_on();
}

void ReportPages::pass_on() {
  if (out_.kind() == common::OutputKind::Screen || buffer_.size() >= kWriteSize) flush();
}

void ReportPages::line_written() { pass_on(); }

void ReportPages::flush() {
  if (buffer_.empty()) return;
  out_.write(buffer_);
  buffer_.clear();
}

void ReportPages::text(std::string_view line) { put(line); }

void ReportPages::counted_line() {
  put(" \r\n");
  ++counter_;
  // After a heading without months the counter is 7, so 48 counted lines bring it to 55 and the
  // next one starts a page.
  if (counter_ == 1 || counter_ > kLastLine) heading();
}

void ReportPages::uncounted_line() {
  put(" \r\n");
  ++counter_;
}

void ReportPages::page_end() {
  // end_report writes straight to the sink, so the buffered text must go first or the form feed
  // would overtake it.
  flush();
  end_report(out_, ui_, run_);
  if (run_.last_key == common::kEscapeKey) run_.stopped = true;
}

void ReportPages::heading() {
  if (!first_heading_) page_end();
  first_heading_ = false;
  // Appended without put, so the screen receives the heading in one write.
  buffer_ += before_page_number_;
  buffer_ += common::number_text(page_);
  put(after_page_number_);
  // The line ends just written: page number, company, date, two blank, column heading and rule
  // make 7; the two month lines make 9.
  counter_ = months_heading_ ? 9 : 7;
  ++page_;
}

void ReportPages::finish() {
  flush();
  end_report(out_, ui_, run_);
}

}  // namespace qb::transactions
