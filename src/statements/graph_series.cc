/*
 * Collects the monthly figures of one account for the graphs, one pass over the fiscal year for
 * each source. Values are stored by calendar month but visited in fiscal order, because a change
 * is measured against the period before. The extremes are widened along the way, ready for the
 * scale of the graph.
 */
#include "statements/graph_series.h"

#include <algorithm>

#include "statements/statement_tables.h"
#include "statements/text_value.h"

namespace qb::statements {
namespace {

// Income and expense accounts graph their monthly changes.
constexpr double kLastBalanceAccount = 3999;

}  // namespace

// The extremes start out reversed, so the first ordinary value replaces both.
void GraphSeries::widen(double v) {
  max = std::max(max, v);
  min = std::min(min, v);
}

int graph_sign(std::string_view label) {
  if (label.empty()) return 1;
  switch (label[0]) {
    case '2': case '3': case '4': case '7': return -1;
    default: return 1;
  }
}

GraphSeries graph_series(BalanceSource& source_balances, const FiscalMaps& maps, int account, std::string_view label,
                         bool budget_in_use) {
  BudgetGuard balances(source_balances, budget_in_use);
  const int sign = graph_sign(label);
  const bool changes = text_value(label) > kLastBalanceAccount;
  GraphSeries series;
  auto fill = [&](int source, int s) {
    // This call must come before the slot_amount calls below, which serve the record it selects,
    // so it is needed for balance accounts too.
    double previous = balances.balance_amount(source, account, 0) * sign;
    for (int p = 1; p <= 12; ++p) {
      const int m = maps.month_of_period(p);
      const double v = balances.slot_amount(source, m) * sign;
      double& value = series.value[static_cast<std::size_t>(m)][static_cast<std::size_t>(s)];
      // With a beginning of 0 and balances of 1000 and 1500, the changes are 1000 and 500.
      value = changes ? v - previous : v;
      previous = v;
      series.widen(value);
    }
  };
  fill(kCurrent, 1);
  fill(kPrevious, 2);
  if (budget_in_use) fill(kBudget, 3);
  return series;
}

}  // namespace qb::statements
