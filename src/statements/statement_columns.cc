/*
 * Turns stored balances into year-to-date and period amounts for each account, running fill once
 * for the main source and once more if there is a comparison source.
 */
#include "statements/statement_columns.h"

namespace qb::statements {
namespace {

void fill(BalanceSource& balances, const FiscalMaps& maps, int count, int source, int from_month,
          int to_month, std::vector<double>& ytd, std::vector<double>& period) {
  // The month before from_month in fiscal order; 0 (Beginning) for the first fiscal month.
  int previous = maps.month_of_period(maps.period_of_month(from_month) - 1);
  for (int a = 1; a <= count; ++a) {
    ytd[a] = balances.balance_amount(source, a, to_month);
    // slot_amount is given no account, so it has to follow balance_amount for the same one. A
    // balance of 900 less 650 before from_month gives 250; from_month 0 subtracts nothing.
    period[a] = ytd[a] - (from_month != 0 ? balances.slot_amount(source, previous) : 0.0);
  }
}

}  // namespace

Columns compute_columns(const StatementContext& context, const StatementSettings& settings,
                        bool first_column_only) {
  BudgetGuard balances(context.balances, context.budget_in_use);
  int count = context.chart.account_count();
  auto size = static_cast<std::size_t>(count) + 1;
  Columns c{std::vector<double>(size), std::vector<double>(size), std::vector<double>(size),
            std::vector<double>(size)};
  fill(balances, context.maps, count, settings.source, settings.from_month, settings.to_month, c.ytd_1,
       c.period_1);
  // The comparison columns are already full-sized and zero, so readers can index them.
  if (first_column_only || settings.compare_source == 0) return c;
  fill(balances, context.maps, count, settings.compare_source, settings.compare_from_month,
       settings.compare_to_month, c.ytd_2, c.period_2);
  return c;
}

}  // namespace qb::statements
