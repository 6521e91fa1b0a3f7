/*
 * Writes one block of three lines for each account in the range: its text, a row of amounts by
 * fiscal period, and an empty line. PageWriter handles the paging and the keys, while
 * walk_accounts drives the loop and is told after each block whether to go on. Months are
 * converted to fiscal periods first, so the columns follow the fiscal year even where it crosses a
 * calendar year end.
 */
#include "statements/overview_report.h"

#include <string>

#include "common/format_amount.h"
#include "ledger/account_classes.h"
#include "statements/account_walk.h"
#include "statements/page_writer.h"

namespace qb::statements {
namespace {

constexpr int kOverviewPageLines = 46;

// The credit-balance classes are shown positive; the overview keeps the sign of 2000 and
// 7000 themselves.
bool shown_negated(int number) { return ledger::is_credit_balance_class(number) && number != 2000 && number != 7000; }

// Income and expense accounts show the activity of each period, the others the balance.
bool shows_activity(int number) { return ledger::is_income_or_expense_account(number); }

}  // namespace

bool overview_is_wide(const FiscalMaps& maps, const StatementSettings& settings) {
  return maps.period_of_month(settings.to_month) - maps.period_of_month(settings.from_month) > 4;
}

void write_overview(const StatementContext& context, const StatementSettings& settings,
                    BalanceSource& balances, common::ReportSink& sink, RunState& run) {
  const FiscalMaps& maps = context.maps;
  // Must be set before page.start(), which derives its counter from this value.
  run.page_lines = kOverviewPageLines;
  bool wide = overview_is_wide(maps, settings);
  if (sink.kind() == common::OutputKind::Printer) sink.printer_setup(wide);
  int first_period = maps.period_of_month(settings.from_month);
  int last_period = maps.period_of_month(settings.to_month);

  PageWriter::Page layout;
  layout.heading = settings.heading;
  layout.footing = settings.footing;
  layout.wide_print = wide;
  // The function captures locals by reference and is called for each new page, so those locals
  // have to outlive the page writer.
  layout.column_headings = [&](PageWriter& w) {
    for (int p = first_period; p <= last_period; ++p) {
      // Ten characters match the nine dashes and a blank that underline each column.
      w.write(pad_cut(context.month_names[static_cast<std::size_t>(maps.month_of_period(p))], 10));
    }
    w.end_line();
    for (int p = first_period; p <= last_period; ++p) w.write("--------- ");
    w.end_line();
  };
  PageWriter page(sink, run, std::move(layout));
  const common::NumberPattern pattern = common::NumberPattern::parse(kAmountPatterns[settings.round_dollars ? 4 : 5]);

  page.start();
  // This first check writes the opening heading; it fails if Escape is already pressed.
  if (!page.page_check()) return;
  std::vector<int> numbers = account_numbers(context.chart);
  bool go_on = true;
  walk_accounts(context.chart, numbers, settings.range_from, settings.range_to, [&](int a) {
    // The result is not used: the call selects the account's record, from which slot_amount then
    // reads every period.
    balances.balance_amount(settings.source, a, maps.month_of_period(first_period));
    page.write(context.chart.account_text[a]);
    page.end_line();
    int number = numbers[a];
    double previous_value = 0;
    for (int p = first_period; p <= last_period; ++p) {
      double v = balances.slot_amount(settings.source, maps.month_of_period(p));
      if (shown_negated(number)) v = -v;
      // For an activity account, balances of 100, 250 and 240 print as 100, 150 and -10; other
      // accounts print the balances themselves.
      common::append_amount(page.line(), pattern, shows_activity(number) ? v - previous_value : v);
      previous_value = v;
    }
    page.end_line();
    page.empty_line();
    // Two of the block's three lines are counted here, the third by page_check.
    page.line_counter += 2;
    go_on = page.page_check();
    return go_on;
  });
  // After Escape the page check has already ended the page, so finishing again would end it twice.
  if (go_on) page.finish();
}

}  // namespace qb::statements
