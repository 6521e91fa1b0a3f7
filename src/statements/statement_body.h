#pragma once
// The body of the statements A-E (balance sheets, income statements, trial balance): labels,
// rule lines, account lists and range sums with their amount and ratio columns.
#include <string_view>
#include <vector>

#include "statements/format_settings.h"
#include "statements/page_writer.h"
#include "statements/statement_columns.h"
#include "statements/statement_context.h"

namespace qb::statements {

// Ratio denominators (0: no ratio column), rounded to single precision.
struct RatioBases {
  float period_1 = 0;
  float period_2 = 0;
  float ytd_1 = 0;
  float ytd_2 = 0;
};

struct StatementBody {
  const StatementContext& context;
  const std::vector<int>& numbers;  // account_numbers(context.chart)
  const StatementSettings& settings;
  const std::vector<LineSettings>& lines;
  const Columns& columns;
  RatioBases bases;
  bool trial_balance = false;
  int label_width = 33;
  std::string_view amount_pattern;
};

// The denominator pass: the sums of range_from..range_to, with the keyboard looked at as
// during output. Escape leaves run.last_key at Escape.
// `numbers` are account_numbers(context.chart).
RatioBases compute_ratio_bases(const StatementContext& context, const StatementSettings& settings,
                               const Columns& columns, const std::vector<int>& numbers, common::ReportSink& sink,
                               RunState& run);

// The page rules for the body: headings from the settings, the column headings of the
// report type.
PageWriter::Page statement_page(const StatementBody& body, bool wide_print);

// Writes the whole body through `page` (whose first heading it starts), then the trial
// balance totals and the final footing. Stops at Escape.
void write_statement_body(const StatementBody& body, PageWriter& page);

}  // namespace qb::statements
