#include "statements/account_walk.h"

#include "ledger/chart.h"

namespace qb::statements {

std::vector<int> account_numbers(const ChartView& chart) {
  std::vector<int> numbers(chart.account_text.size());
  for (std::size_t a = 1; a < chart.account_text.size(); ++a) {
    numbers[a] = ledger::account_text_number(chart.account_text[a]);
  }
  return numbers;
}

void walk_accounts(const ChartView& chart, const std::vector<int>& numbers, int first, int last,
                   const std::function<bool(int)>& visit) {
  int count = chart.account_count();
  for (std::size_t k = 1; k < chart.number_order.size() && k <= static_cast<std::size_t>(count); ++k) {
    int a = chart.number_order[k];
    if (a < 1 || a > count) continue;  // a damaged sort entry
    if (numbers[a] < first) continue;
    if (numbers[a] > last) return;
    if (!visit(a)) return;
  }
}

}  // namespace qb::statements
