#pragma once
// Walking the accounts of a number range in account-number order.
#include <cstddef>
#include <vector>

#include "statements/chart_view.h"

namespace qb::statements {

// The account number of each record: [a] = the number account_text[a] begins with.
std::vector<int> account_numbers(const ChartView& chart);

// Calls visit(a) for each account record a whose number is first..last, in account-number
// order: accounts below `first` are passed over, the first one above `last` ends the walk,
// and so does visit returning false. A template, as the walk runs for every report line.
template <class Visit>
void walk_accounts(const ChartView& chart, const std::vector<int>& numbers, int first, int last, Visit&& visit) {
  const int count = chart.account_count();
  for (std::size_t k = 1; k < chart.number_order.size() && k <= static_cast<std::size_t>(count); ++k) {
    const int a = chart.number_order[k];
    if (a < 1 || a > count) continue;  // a damaged sort entry
    if (numbers[static_cast<std::size_t>(a)] < first) continue;
    if (numbers[static_cast<std::size_t>(a)] > last) return;
    if (!visit(a)) return;
  }
}

}  // namespace qb::statements
