#pragma once
// Where the statement computation gets its balances from.
#include "statements/statement_tables.h"

namespace qb::statements {

class BalanceSource {
 public:
  virtual ~BalanceSource() = default;
  // Reads record `account` of the balance file of `source` (1 current, 2 budget,
  // 3 previous) and returns its amount in month slot `slot` (0 Beginning, 1..12).
  virtual double balance_amount(int source, int account, int slot) = 0;
  // The amount in another slot of the record last read for `source`.
  virtual double slot_amount(int source, int slot) = 0;
};

// Applies the budget rules in front of another source: without a budget in use no budget
// figure is read at all (its file is not open) and every one is 0; a budget amount whose
// magnitude is above 100,000,000 is 0.
class BudgetGuard : public BalanceSource {
 public:
  BudgetGuard(BalanceSource& inner, bool budget_in_use) : inner_(inner), budget_in_use_(budget_in_use) {}
  double balance_amount(int source, int account, int slot) override;
  double slot_amount(int source, int slot) override;

 private:
  double limit(int source, double amount) const;
  BalanceSource& inner_;
  bool budget_in_use_;
};

}  // namespace qb::statements
