#pragma once
// The figures the bar and trend graphs of one account show: for each calendar month the
// current year, the previous year and the budget.
#include <array>
#include <string_view>

#include "statements/balance_source.h"
#include "statements/fiscal_maps.h"

namespace qb::statements {

// Series 1 the current year, 2 the previous year, 3 the budget.
inline constexpr int kSeriesCount = 3;

struct GraphSeries {
  // [m][s] for calendar month m 1..12 and series s 1..3; row and column 0 are not used.
  std::array<std::array<double, kSeriesCount + 1>, 13> value{};
  // The largest and smallest value shown.
  double max = -100'000'000;
  double min = 100'000'000;
  void widen(double v);
};

// -1 for the credit-balance classes (a label starting with 2, 3, 4 or 7), so that they
// graph as positive figures; 1 otherwise.
int graph_sign(std::string_view label);

// The series of account record `account` whose label is `label`, with its sign turned by
// graph_sign: for an account number above 3999 each month's change (from the Beginning
// slot for the first month of the fiscal year), otherwise each month's balance. Without a
// budget in use the budget series is 0 and leaves the extremes alone.
GraphSeries graph_series(BalanceSource& balances, const FiscalMaps& maps, int account, std::string_view label,
                         bool budget_in_use);

}  // namespace qb::statements
