#pragma once
// The chart of accounts as the statements see it.
#include <string>
#include <vector>

namespace qb::statements {

struct ChartView {
  // [0] "0000 NO SOURCE ACCOUNT", [1..account_count]: the account number, a blank and the
  // title. The leading digits are the account number.
  std::vector<std::string> account_text;
  // [1..account_count]: account record numbers in account-number order; [0] is not used.
  std::vector<int> number_order;
  // [1..account_count]: the same in title order ([0] holds 0), for the account lookup.
  std::vector<int> title_order;

  int account_count() const { return account_text.empty() ? 0 : static_cast<int>(account_text.size()) - 1; }
};

}  // namespace qb::statements
