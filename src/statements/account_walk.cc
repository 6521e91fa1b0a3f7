/*
 * Parses the account numbers once into a vector indexed by record; entry 0 stays 0, as records
 * start at 1.
 */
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

}  // namespace qb::statements
