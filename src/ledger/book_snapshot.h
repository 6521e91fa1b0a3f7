#pragma once
// A whole book read at once, as it stands on file, for work outside the programs (exports):
// the company, the chart, the names with their addresses, the current-year balances and
// every transaction. Everything is read through the ledger's readers and their checks.
#include <vector>

#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/company.h"
#include "ledger/files.h"
#include "ledger/journal_scan.h"
#include "ledger/names.h"
#include "machine/dos.h"

namespace qb::ledger {

struct BookSnapshot {
  Company company;
  Chart chart;
  Names names;
  std::vector<Address> addresses;        // 0..name_count; 0 is empty
  std::vector<BalanceRecord> balances;   // CACBAL.ACT, 0..account_count; 0 is zeros
  std::vector<JournalTransaction> transactions;  // in transaction-number order

  // The balance of each account (0..account_count) at the very beginning: slot 0 less every
  // posting dated before the fiscal year, so that these and all the transactions on file
  // together give the balances.
  std::vector<Decimal> opening_balances() const;
  // The YYMM of the i-th month of the fiscal year (1..12).
  std::string fiscal_month(int i) const;
};

// LedgerDamage for a file that is missing or breaks its layout.
BookSnapshot read_book_snapshot(machine::Dos& dos, const Drives& drives);

}  // namespace qb::ledger
