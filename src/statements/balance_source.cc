/*
 * Stands between the statement computation and another source, answering budget requests itself
 * when no budget is in use.
 */
#include "statements/balance_source.h"

#include <cmath>

namespace qb::statements {

namespace {
constexpr double kBudgetLimit = 100000000.0;
}

double BudgetGuard::limit(int source, double amount) const {
  // The test is strict: 100,000,000 passes, 100,000,000.01 becomes 0, and other sources pass at
  // any size.
  return source == kBudget && std::fabs(amount) > kBudgetLimit ? 0.0 : amount;
}

double BudgetGuard::balance_amount(int source, int account, int slot) {
  if (source == kBudget && !budget_in_use_) return 0.0;
  return limit(source, inner_.balance_amount(source, account, slot));
}

double BudgetGuard::slot_amount(int source, int slot) {
  if (source == kBudget && !budget_in_use_) return 0.0;
  return limit(source, inner_.slot_amount(source, slot));
}

}  // namespace qb::statements
