#pragma once
// The pages of one report: line ends, the page check after every line with its pause and
// Escape keys, headings, footings and page ends.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "common/report_sink.h"
#include "statements/statement_context.h"

namespace qb::statements {

std::string spaces(int n);
// `text` padded with blanks or cut to exactly `width` characters.
std::string pad_cut(std::string_view text, int width);

class PageWriter {
 public:
  struct Page {
    std::array<std::string, 4> heading;
    std::array<std::string, 4> footing;
    bool wide_print = false;  // headings centred at 66, else 40
    std::function<void(PageWriter&)> column_headings;
  };

  // With `compute_only` nothing is written; the page check only looks at the keyboard.
  PageWriter(common::ReportSink& sink, RunState& run, Page page, bool compute_only = false);

  // Text is gathered into the line being written and sent with the line's end, one write
  // to the sink for each line.
  void write(std::string_view text) { line_ += text; }
  // The line being written, for text appended in place.
  std::string& line() { return line_; }
  // Closes a line: a blank and CR LF.
  void end_line();
  // CR LF alone.
  void empty_line();

  // Sets the line counter so that the next page check writes the first heading.
  void start() { line_counter = run_.page_lines + 1; }
  // After every written line. `forced` for a page break line; `next_is_break` when the
  // report line after the current one is a page break. False when Escape stops the report.
  bool page_check(bool forced = false, bool next_is_break = false);
  // After the last line: the final footing and page end.
  void finish();
  bool stopped() const { return run_.last_key == kEscapeKey; }

  int line_counter = 0;

 private:
  // Sends the line gathered so far.
  void flush();
  void footing();
  void page_end();
  void heading();
  common::ReportSink& sink_;
  RunState& run_;
  Page page_;
  bool compute_only_;
  std::string line_;
};

}  // namespace qb::statements
