#pragma once
// Walking the accounts of a number range in account-number order.
#include <functional>
#include <vector>

#include "statements/chart_view.h"

namespace qb::statements {

// The account number of each record: [a] = the number account_text[a] begins with.
std::vector<int> account_numbers(const ChartView& chart);

// Calls visit(a) for each account record a whose number is first..last, in account-number
// order: accounts below `first` are passed over, the first one above `last` ends the walk,
// and so does visit returning false.
void walk_accounts(const ChartView& chart, const std::vector<int>& numbers, int first, int last,
                   const std::function<bool(int)>& visit);

}  // namespace qb::statements
