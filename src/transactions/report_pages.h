#pragma once
// The pages of an activity report: report lines ended by a counted new line (a blank and
// a line end, one more on the line counter, a page heading when the counter is then 1 or
// passes 55) or an uncounted one (the same without the page test), the page heading, and
// the page ends (a form feed, or on the screen a wait for a key).
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/ui.h"
#include "common/report_sink.h"
#include "transactions/search_engine.h"

namespace qb::transactions {

struct ReportHeading {
  std::string type_name;  // "JOURNAL"
  std::string company;
  std::string date_text;  // empty when there is no report date
  bool balance_column = true;  // every report but the JOURNAL
  // ACCOUNTS: the names of the beginning and ending months.
  std::optional<std::pair<std::string, std::string>> months;
};

// The end of a report or check run: on the screen a wait for a key unless Esc stopped it,
// else a form feed.
void end_report(common::ReportSink& out, common::Ui& ui, SearchRun& run);

class ReportPages {
 public:
  static constexpr int kLastLine = 55;

  ReportPages(common::ReportSink& out, common::Ui& ui, ReportHeading heading, int starting_page, SearchRun& run);
  ReportPages(const ReportPages&) = delete;
  ReportPages& operator=(const ReportPages&) = delete;

  // A report line's text, without its line end.
  void text(std::string_view line);
  // The same built in place: the text is appended to the end of line_room(), then
  // line_written() takes it as text() would.
  std::string& line_room() { return buffer_; }
  void line_written();
  void counted_line();
  void uncounted_line();
  // The last page's end; what is kept back is written.
  void finish();
  int line_counter() const { return counter_; }

 private:
  void heading();
  void page_end();
  void flush();
  void put(std::string_view s);
  // The screen gets each piece at once, the other outputs in large pieces.
  void pass_on();
  common::ReportSink& out_;
  common::Ui& ui_;
  // Every page's heading is the same but for its page number, which comes between these.
  std::string before_page_number_;
  std::string after_page_number_;
  bool months_heading_;
  SearchRun& run_;
  int page_;
  int counter_ = 0;
  bool first_heading_ = true;
  std::string buffer_;
};

}  // namespace qb::transactions
