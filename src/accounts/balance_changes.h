#pragma once
// The batches of the accounts program that change amounts and the company record: an
// opening balance, a budget, a previous year, and the company information.
#include <array>
#include <string>

#include "accounts/chart_changes.h"
#include "ledger/balances.h"
#include "ledger/company.h"

namespace qb::accounts {

// CACBAL.ACT record k with the opening balance `opening` (with_opening).
ledger::WriteBatch opening_balance_batch(const ChartBook& book, int k, const ledger::Decimal& opening);
// BACBAL.ACT record k. REQUIRES: within_budget_limit(budget).
ledger::WriteBatch budget_batch(const ChartBook& book, int k, const ledger::Slots& budget);
// PACBAL.ACT record k: the thirteen balances; last_document and the three bounds 0.
ledger::WriteBatch previous_year_batch(const ChartBook& book, int k, const ledger::Slots& balances);

// COMPINF.ACT with CI(1..13). When the year-end month changes, every balance record of the
// `accounts` accounts is put in the running form of the new year (reorder_running); when
// the open month no longer lies in the fiscal year, MONTH.JRN opens its first month.
// REQUIRES: no transaction is on file when the year-end month or the fiscal year changes.
ledger::WriteBatch company_batch(const ChartBook& book, const ledger::Company& before,
                                 const std::array<std::string, ledger::kCompanyLines + 1>& ci, int accounts);

// The balance records of account k as they are on file.
ledger::BalanceRecord read_current(const ChartBook& book, int k);
ledger::Slots read_previous(const ChartBook& book, int k);
// The budget as stored (without the 10^8 rule, so that what is shown is what is there).
ledger::Slots read_budget_slots(const ChartBook& book, int k);

}  // namespace qb::accounts
