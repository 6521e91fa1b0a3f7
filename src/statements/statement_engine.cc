/*
 * Carries one report from its loaded format to the sink. The settings give the columns; the
 * overview then goes its own way, while the other reports need ratio bases, a page width and
 * printer set-up before the body. Escape is recorded in RunState, and an abandoned output is
 * turned into the same state so that callers have one thing to test.
 */
#include "statements/statement_engine.h"

#include <vector>

#include "statements/account_walk.h"
#include "statements/overview_report.h"
#include "statements/statement_body.h"

namespace qb::statements {
namespace {

constexpr int kLabelWidth = 33;
constexpr int kTrialBalanceLabelWidth = 43;

void produce(const StatementContext& context, int report, const ReportFormat& format, RunState& run,
             common::ReportSink& sink) {
  StatementSettings settings = read_settings(format);
  BudgetGuard balances(context.balances, context.budget_in_use);
  StatementContext guarded{context.chart, balances, context.maps, context.budget_in_use, context.month_names,
                           context.source_names};
  Columns columns = compute_columns(guarded, settings);
  bool printer = sink.kind() == common::OutputKind::Printer;
  if (report == kOverview) {
    write_overview(guarded, settings, balances, sink, run);
    if (printer) sink.printer_reset();
    return;
  }
  const std::vector<int> numbers = account_numbers(context.chart);
  RatioBases bases = compute_ratio_bases(guarded, settings, columns, numbers, sink, run);
  // Must come before the printer set-up: after Escape the bases are not valid and nothing should
  // be sent.
  if (run.last_key == kEscapeKey) return;
  bool wide = statement_is_wide(settings, bases.period_2);
  if (printer) sink.printer_setup(wide);

  std::vector<LineSettings> lines;
  lines.reserve(format.lines.size());
  for (const ReportLine& line : format.lines) lines.push_back(read_line_settings(line));
  bool trial_balance = report == kTrialBalance;
  // Holds references to the locals above, so they must stay alive until the body is written.
  StatementBody body{guarded,
                     numbers,
                     settings,
                     lines,
                     columns,
                     bases,
                     trial_balance,
                     trial_balance ? kTrialBalanceLabelWidth : kLabelWidth,
                     kAmountPatterns[settings.round_dollars ? 3 : 1]};
  PageWriter page(sink, run, statement_page(body, wide));
  write_statement_body(body, page);
  // Escape in the body returns normally, so the reset is sent then too.
  if (printer) sink.printer_reset();
}

}  // namespace

bool statement_is_wide(const StatementSettings& settings, float compare_ratio_base) {
  // With comparison and year-to-date but no ratios, a line takes 33 + 28 + 31 = 92 columns, too
  // many for 80.
  return settings.compare_source != 0 && (settings.year_to_date || compare_ratio_base != 0);
}

bool produce_report(const StatementContext& context, int report, const ReportFormat& format, RunState& run,
                    common::ReportSink& sink) {
  try {
    produce(context, report, format, run, sink);
  } catch (const common::OutputAbandoned&) {
    run.last_key = kEscapeKey;
  }
  return run.last_key == kEscapeKey;
}

}  // namespace qb::statements
